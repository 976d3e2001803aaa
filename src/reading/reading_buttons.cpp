/*
 * Passes a title button's press to the engine's Reader, if any.
 */
#include "reading/reading_buttons.h"

#include "reading/reader.h"

namespace reading {

void ReadingButtons::Tsuzuki() {
  if (Reader* reader = Reader::of(engine())) reader->continueDay();
}

}  // namespace reading
