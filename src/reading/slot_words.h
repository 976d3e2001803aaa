// reading/slot_words.h — what a save slot says of its game: the route and day it was saved on
// (まつり編 二日目), when it was saved in the player's local time, and the first words of its page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/reading_store.h"

namespace platform {
class Translation;
}

namespace reading {

// "まつり編 二日目"; the prologue and the extra routes by their names alone. Empty for values that name
// no route. In the language of `translation` (none: Japanese, as the saves file and the dump keep it).
std::string routeAndDay(const platform::ResumeValues& values,
                        const platform::Translation* translation = nullptr);
// The route number and row the values name; -1 where they name none.
int savedRoute(const platform::ResumeValues& values);
int savedRow(const platform::ResumeValues& values);
// "2027/01/03 16:25", local time.
std::string localDate(std::int64_t secondsSince1970);
// At most `letters` letters of `text`, with an ellipsis where it was cut; line breaks become spaces.
std::string firstWords(std::u16string_view text, std::size_t letters);

}  // namespace reading
