/*
 * Console text is kept as a bounded deque of lines that Write fills on the decoding thread and
 * Flush copies to the memo on the GUI thread. Write drops the type letter and splits the frame at
 * line breaks. Append cuts each piece to fit kMaxLineLength without splitting a UTF-8 character.
 * NewLine drops the oldest line once kMaxLines are held. FLock guards FLines and FDirty, and
 * FDirty lets Flush skip the rebuild when nothing changed.
 */
#include "app/TCons.h"

#include <QPlainTextEdit>
#include <QScrollBar>

#include "app/TStatusShape.h"
#include "app/ViewStatus.h"
#include "services/ToolkitConversions.h"

namespace {

// The length of the first n bytes of text that ends on a whole UTF-8 character.
std::size_t WholeCharacters(std::string_view text, std::size_t n) {
  if (n >= text.size()) return text.size();
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

TCons::TCons(QPlainTextEdit& memo, TStatusShape* statusFrame) : FMemo(memo), FStatusFrame(statusFrame) {}

void TCons::Write(std::string_view s) {
  if (!IsActive() || s.empty()) return;
  const char type = s.front();
  // Frames with any other type letter show nothing.
  if (type != 'F' && type != 'S' && type != 'f' && type != 's') return;
  std::lock_guard<std::mutex> lock(FLock);
  std::size_t pos = 1;  // 0-based; the type letter is not shown
  while (pos < s.size()) {
    const std::string_view rest = s.substr(pos);
    const std::size_t escape = rest.find("\\n");
    const std::size_t cr = rest.find('\r');
    const std::size_t lf = rest.find('\n');
    if (escape != std::string_view::npos) {
      Append(rest.substr(0, escape));
      NewLine();
      pos += escape + 2;
    } else if (cr != std::string_view::npos) {
      if (cr > 0 && rest[cr - 1] == '\n') {  // LF CR: the LF is not shown
        Append(rest.substr(0, cr - 1));
        pos += cr + 1;
      } else if (cr + 1 < rest.size() && rest[cr + 1] == '\n') {  // CR LF
        Append(rest.substr(0, cr));
        pos += cr + 2;
      } else {
        Append(rest.substr(0, cr));
        pos += cr + 1;
      }
      NewLine();
    } else if (lf != std::string_view::npos) {
      Append(rest.substr(0, lf));
      NewLine();
      pos += lf + 1;
    } else {
      Append(rest);
      break;
    }
  }
}

void TCons::Append(std::string_view part) {
  while (!part.empty()) {
    std::string& line = FLines.back();
    if (line.size() >= kMaxLineLength) {
      NewLine();
      continue;
    }
    std::size_t take = WholeCharacters(part, kMaxLineLength - line.size());
    if (take == 0 && !line.empty()) {  // the next character does not fit whole
      NewLine();
      continue;
    }
    if (take == 0) take = std::min(part.size(), kMaxLineLength);  // no character start at all
    line.append(part.substr(0, take));
    part.remove_prefix(take);
    FDirty = true;
  }
}

void TCons::NewLine() {
  // Keeps at most kMaxLines lines, so the 202nd line pushes out the oldest.
  if (FLines.size() >= kMaxLines) FLines.pop_front();
  FLines.emplace_back();
  FDirty = true;
}

std::string TCons::Text() const {
  std::lock_guard<std::mutex> lock(FLock);
  std::string text;
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    if (i > 0) text += '\n';
    text += FLines[i];
  }
  return text;
}

void TCons::Flush() {
  if (!FMemo.isVisible()) return;  // the text waits, bounded, until the view is shown
  {
    std::lock_guard<std::mutex> lock(FLock);
    // FDirty is cleared before the copy, so text written after this check sets it again and a
    // later Flush shows it.
    if (!FDirty) return;
    FDirty = false;
  }
  // Text takes the lock again, so this call must stay outside the block above.
  FMemo.setPlainText(QString::fromUtf8(Text()));
  FMemo.verticalScrollBar()->setValue(FMemo.verticalScrollBar()->maximum());
}

void TCons::Clear() {
  {
    std::lock_guard<std::mutex> lock(FLock);
    FLines.assign(1, std::string());
    // Not dirty, because the memo is emptied directly below.
    FDirty = false;
  }
  FMemo.setPlainText(QString());
}

void TCons::UpdateStatusFrame(bool connected) {
  if (FStatusFrame != nullptr) FStatusFrame->SetPen(ToQColor(StatusFrameColor(IsActive(), connected)));
}

bool TCons::Shown() const { return FMemo.isVisible(); }
