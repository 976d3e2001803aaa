/*
 * Speaks text through a library loaded at run time, keeping one utterance at a time. speak() opens
 * the library if need be, cancels what is being said, sets the language and stores the new
 * message's id in utteranceUnderway. The library's thread sets that id back to 0 when the message
 * ends or is cancelled, and speaking() just reads it. The id is shared by the whole process, not
 * held per object.
 */
#include "platform/sdl/speechd_speech.h"

#include <dlfcn.h>

#include <speech-dispatcher/libspeechd.h>
#include <atomic>

#include "platform/log.h"

namespace platform::sdl {
namespace {

// Speech-dispatcher tells of an utterance's end on a thread of its own; the frame reads it. Only the
// latest utterance counts: the end of one cut off by a new page must not end the new one's wait.
std::atomic<long> utteranceUnderway{0};

void utteranceOver(size_t message, size_t, SPDNotificationType) {
  // Clears the id only if it is still this message's: when 7 was cut off and 8 is underway, a late
  // end of 7 finds 8 and changes nothing.
  long expected = static_cast<long>(message);
  utteranceUnderway.compare_exchange_strong(expected, 0);
}

}  // namespace

// The header's declarations give the pointer types through decltype, which does not evaluate the
// functions and so needs no linking.
struct SpeechdSpeech::Library {
  decltype(&spd_open) open = nullptr;
  decltype(&spd_close) close = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_set_language) setLanguage = nullptr;
  decltype(&spd_set_notification_on) notifyOn = nullptr;
  SPDConnection* connection = nullptr;
};

SpeechdSpeech::SpeechdSpeech(Log& log, const char* library) : log_(log), libraryName_(library) {}

SpeechdSpeech::~SpeechdSpeech() {
  if (library_ && library_->connection != nullptr) library_->close(library_->connection);
}

bool SpeechdSpeech::open() {
  // One attempt is made per object; after a failure library_ stays null, and later calls return
  // false without trying or logging again.
  if (tried_) return library_ != nullptr;
  tried_ = true;
  // The handle stays open for the rest of the process, as speech-dispatcher's thread may still call in.
  void* handle = dlopen(libraryName_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) {
    const char* reason = dlerror();
    log_.write("speech: no speech-dispatcher (" + std::string(reason != nullptr ? reason : libraryName_) +
               "); install speech-dispatcher to hear the text read aloud");
    return false;
  }
  auto library = std::make_unique<Library>();
  bool complete = true;
  auto find = [&](const char* name, auto& function) {
    void* found = dlsym(handle, name);
    if (found == nullptr) complete = false;
    // decltype(function) is a reference to the pointer, so the reference is stripped to get the
    // type to cast to.
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(found);
  };
  find("spd_open", library->open);
  find("spd_close", library->close);
  find("spd_say", library->say);
  find("spd_cancel", library->cancel);
  find("spd_set_language", library->setLanguage);
  find("spd_set_notification_on", library->notifyOn);
  if (!complete) {
    log_.write("speech: " + libraryName_ + " lacks the functions the game uses; no speech");
    return false;
  }
  // Threaded mode is what lets the library deliver its notifications, on a thread of its own.
  library->connection = library->open("yamitsubaki", "main", nullptr, SPD_MODE_THREADED);
  if (library->connection == nullptr) {
    log_.write("speech: speech-dispatcher cannot be reached; no speech");
    return false;
  }
  // Both handlers are in place before notifications are turned on. Cancelling is reported apart
  // from ending, so each needs its own.
  library->connection->callback_end = utteranceOver;
  library->connection->callback_cancel = utteranceOver;
  library->notifyOn(library->connection, SPD_END);
  library->notifyOn(library->connection, SPD_CANCEL);
  // Handed over only once connected, so a non-null library_ means every function and the
  // connection are there.
  library_ = std::move(library);
  return true;
}

bool SpeechdSpeech::speak(std::string_view utf8, std::string_view lang) {
  if (!open()) return false;
  // Also zeroes the id, so if the new text is refused speaking() is false.
  stop();
  // Speech-dispatcher names languages without the region.
  std::string language(lang.substr(0, lang.find('-')));
  // "ja-JP" has become "ja"; a name without a hyphen is kept whole. The connection keeps its
  // language, so only a change is sent.
  if (language != lang_) {
    library_->setLanguage(library_->connection, language.c_str());
    lang_ = language;
  }
  const int message = library_->say(library_->connection, SPD_TEXT, std::string(utf8).c_str());
  if (message < 0)
    log_.write("speech: speech-dispatcher refused the text");
  else
    utteranceUnderway = message;
  return true;
}

void SpeechdSpeech::stop() {
  if (!library_) return;
  library_->cancel(library_->connection);
  utteranceUnderway = 0;
}

bool SpeechdSpeech::speaking() const {
  return library_ != nullptr && utteranceUnderway.load() != 0;
}

}  // namespace platform::sdl
