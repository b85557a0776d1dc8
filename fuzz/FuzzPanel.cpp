// Project files through the real main window, offscreen: the panel's own
// project walk with the section of every registered port and instrument kind
// (strings, reals, enums, file names, picture and recorder paths, MQTT
// settings, the display cycle). Every input opens, leaves every instrument
// within its bounds, and saves to a text that opens and saves to the very
// same bytes; then every formula compiles, every channel an instrument reads
// gets a number and a text, and a display cycle and a paint of the run and
// edit modes cope with whatever the file held. Message boxes are answered at
// once. Nothing is written outside the scratch file, nothing is connected.
#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include <unistd.h>

#include "FuzzTargets.h"
#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "core/TKanal.h"
#include "core/TTerminal.h"
#include "instruments/TOVElement.h"
#include "project/TFileLoad.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

namespace {

namespace fs = std::filesystem;

// The window and what it needs, made once for all inputs: opening a file
// resets the panel, as the program does between projects.
struct Panel {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<TMainForm> form;
  QTimer answerer;  // rejects every modal window as soon as it runs
  fs::path file;

  Panel() {
    if (QApplication::instance() == nullptr) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
      static int argc = 1;
      static char name[] = "fuzz_panel";
      static char* argv[] = {name, nullptr};
      app = std::make_unique<QApplication>(argc, argv);
    }
    const fs::path dir = fs::temp_directory_path() / ("orvana_fuzz_panel_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    file = dir / "fuzz.orvn";
    form = std::make_unique<TMainForm>();
    form->resize(800, 600);
    form->show();
    answerer.setInterval(0);
    QObject::connect(&answerer, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    answerer.start();
  }

  // Opens bytes as the project file, as the open command does.
  void Open(const std::string& bytes) {
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    form->FileHandling().OpenFile(QString::fromStdString(file.string()));
  }
  std::string Saved() { return form->FileLoad().SaveToText(form->FileHandling().Project()); }
};

Panel& ThePanel() {
  static Panel* panel = new Panel;  // lives to the end: the fuzzer never returns
  return *panel;
}

void CheckBounds(TMainForm& form) {
  for (TSheet* sheet : form.RunSheet()->SheetList())
    for (const TOVElement* e : sheet->ElementList()) {
      const QRect g = e->geometry();
      FUZZ_CHECK(std::abs(g.x()) <= TOVElement::kMaxCoordinate && std::abs(g.y()) <= TOVElement::kMaxCoordinate);
      FUZZ_CHECK(g.width() >= 0 && g.width() <= TOVElement::kMaxCoordinate);
      FUZZ_CHECK(g.height() >= 0 && g.height() <= TOVElement::kMaxCoordinate);
      FUZZ_CHECK(e->FrameWidth() >= 0 && e->FrameWidth() <= TOVElement::kMaxCoordinate / 2);
    }
}

}  // namespace

void FuzzPanel(const std::uint8_t* data, std::size_t size) {
  Panel& panel = ThePanel();
  TMainForm& form = *panel.form;
  panel.Open(std::string(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(!form.RunSheet()->SheetList().empty());
  CheckBounds(form);

  const std::string once = panel.Saved();
  panel.Open(once);
  FUZZ_CHECK(panel.Saved() == once);
  CheckBounds(form);

  // Run mode compiles every formula; every channel read gets values.
  form.ModeChange(TMainForm::kRun);
  TTerminal& terminal = form.Terminal();
  {
    std::lock_guard<std::mutex> lock(terminal.DecoderLock());
    for (int channel = 0; channel < TTerminal::kChannelCount; ++channel) {
      if (terminal.Channel(channel).FDependents.empty()) continue;
      const std::string prefix = "#" + std::to_string(channel);
      terminal.DecodeCommand(prefix + "F-12,5;");
      terminal.DecodeCommand(prefix + "F1E300;");
      terminal.DecodeCommand(prefix + "SText;");
    }
  }
  form.RefreshChanged();
  form.grab();
  form.ModeChange(TMainForm::kEdit);
  form.grab();
}
