// app/book_text_fit.h — the window's font and text layout, lent to the book checker so that it measures
// every text exactly as the game will show it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace book {
struct TextFit;
}

class WindowTextFit {
 public:
  // Reads the route scenes of `contentDir`; throws platform::ContentError when one cannot be read.
  explicit WindowTextFit(const std::filesystem::path& contentDir);
  ~WindowTextFit();
  WindowTextFit(const WindowTextFit&) = delete;
  WindowTextFit& operator=(const WindowTextFit&) = delete;

  book::TextFit& fit();
  // Empty when the window's font is there; otherwise what the measurements stand on instead.
  std::string fontNote() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
