#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "project/TTargetWriter.h"

class QWidget;

// The user's consent to the files a project writes outside its own folder.
// Before a connection starts, every writer of the panel (TTargetWriter) is
// asked where it will write and told whether it may: inside the project's
// folder and where the user chose the file himself it may; a hidden file or
// folder it may not; anywhere else the user is asked once ("Zulassen" /
// "Nicht schreiben"), naming the writer, the file and the project.
//
// The answers are kept in the user's settings (QSettings, "Orvana"), per
// project file and target, never in the project file, so that a project that
// someone else made cannot bring its own consent. A panel without a project
// file has nothing to keep them under: it is asked at every connect. GUI
// thread.
class TWriteConsent {
  Q_DECLARE_TR_FUNCTIONS(TWriteConsent)

 public:
  static constexpr const char* kAllow = QT_TRANSLATE_NOOP("TWriteConsent", "Zulassen");
  static constexpr const char* kRefuse = QT_TRANSLATE_NOOP("TWriteConsent", "Nicht schreiben");
  static constexpr const char* kQuestionTitle =
      QT_TRANSLATE_NOOP("TWriteConsent", "Schreiben außerhalb des Projektordners");

  // window parents the question.
  explicit TWriteConsent(QWidget* window) : FWindow(window) {}

  // Tells every writer whether it may write, asking the user where needed
  // (once per file). projectFile is the project file, empty while there is
  // none. Returns one line for each writer that will not write.
  QStringList Decide(const std::vector<TTargetWriter*>& writers, const std::string& projectFile);
  // The files the user chose himself count as agreed for projectFile from now
  // on (after a save: the next open of the file does not ask).
  static void RememberChosen(const std::vector<TTargetWriter*>& writers, const std::string& projectFile);

  // The kept answer for a project file and a target; none when never given.
  static std::optional<bool> Remembered(const std::string& projectFile, const std::string& target);
  static void Remember(const std::string& projectFile, const std::string& target, bool allowed);

 private:
  // The user's answer; none when the question was closed without one.
  std::optional<bool> Ask(const TTargetWriter::TRequest& request, const std::string& projectFile);

  QWidget* FWindow;
};
