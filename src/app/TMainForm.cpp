#include "app/TMainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <mutex>

#include "app/Glyphs.h"
#include "app/TChannelTable.h"
#include "app/TCons.h"
#include "app/TConsoleSheet.h"
#include "app/TFileHandling.h"
#include "app/TFormAbout.h"
#include "app/TIconButton.h"
#include "app/TStatusShape.h"
#include "app/TTerm.h"
#include "app/TTerminalSheet.h"
#include "core/Conversions.h"
#include "core/DebugLog.h"
#include "formula/UInterpreter.h"
#include "instruments/InstrumentListings.h"
#include "instruments/InstrumentSections.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVElement.h"
#include "instruments/TOVFileRec.h"
#include "instruments/TOVMultiTimeChart.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVPicture.h"
#include "instruments/TOVRemoteLabel.h"
#include "instruments/TOVStringSend.h"
#include "instruments/TOVSwitch.h"
#include "instruments/TOVTimeChart.h"
#include "instruments/TOVled.h"
#include "instruments/TSendOutput.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TUDPPort.h"
#include "portwidgets/TInterfaceSheet.h"
#include "project/ProjectPaths.h"
#include "project/TFileLoad.h"
#include "propedit/TPropertyEditor.h"
#include "services/TAnim.h"
#include "services/ToolkitConversions.h"
#include "workspace/Recalculation.h"
#include "workspace/TCopyPaste.h"
#include "workspace/TEditMode.h"
#include "workspace/TEditPanel.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TSheetBckgnd.h"
#include "workspace/TTabBar.h"

namespace {

constexpr int kWindowWidth = 954;
constexpr int kWindowHeight = 463;
constexpr int kToolRowHeight = 30;
constexpr int kNotebookHeight = 90;
constexpr int kMinSheetHeight = 200;
constexpr int kModeBarLeft = 120;
constexpr int kModeBarRightSpace = 255 - kModeBarLeft;
constexpr int kIconSize = 26;
constexpr int kIndicatorHeight = 6;
constexpr int kSideAreaWidth = 400;
constexpr std::uint32_t kWindowColor = 0xC0C0C0;
constexpr std::uint32_t kPageColor = 0xF4F4F4;
constexpr std::uint32_t kGroupCaptionColor = 0x808080;

// The instrument whose destructor runs is forgotten by the recalculation.
TRecalculation* sRecalc = nullptr;

void SetBackground(QWidget* widget, std::uint32_t color) {
  widget->setAutoFillBackground(true);
  SetPaletteColor(widget, QPalette::Window, ToQColor(color));
}

// A titled group of a mode page: a small grey caption above its controls.
QWidget* Group(QWidget* page, const QString& caption, QLayout* content) {
  auto* group = new QWidget(page);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setSpacing(4);
  auto* label = new QLabel(caption, group);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  label->setFont(font);
  SetPaletteColor(label, QPalette::WindowText, ToQColor(kGroupCaptionColor));
  layout->addWidget(label);
  layout->addLayout(content);
  layout->addStretch(1);
  return group;
}

QFrame* Separator(QWidget* page) {
  auto* line = new QFrame(page);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// A read-only, borderless help memo on the page's colour: it fits into the
// page's height and scrolls to the lines below (it stays enabled, so that it
// can).
QPlainTextEdit* HelpMemo(QWidget* page, const QStringList& lines, const char* name) {
  auto* memo = new QPlainTextEdit(page);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setPlainText(lines.join(QString()));
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  memo->setFocusPolicy(Qt::NoFocus);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SetPaletteColor(memo, QPalette::Base, ToQColor(kPageColor));
  memo->setMinimumWidth(430);
  memo->setMaximumHeight(64);
  return memo;
}

}  // namespace

TMainForm::TMainForm()
    : FRecalc(std::make_unique<TRecalculation>(FTerminal)), FFileLoad(std::make_unique<TFileLoad>()) {
  setWindowTitle(QStringLiteral("Orvana"));
  resize(kWindowWidth, kWindowHeight);
  SetBackground(this, kWindowColor);
  RunStartup();
  FFormAbout = new TFormAbout(this);
  // Narrower, the widest mode page would squeeze its controls over each
  // other; lower, the sheet area would vanish.
  setMinimumSize(std::max(FNotebook->minimumSizeHint().width(), kModeBarLeft + 5 * 100 + kModeBarRightSpace),
                 kToolRowHeight + kNotebookHeight + kMinSheetHeight);
}

TMainForm::~TMainForm() {
  TerminalDisconnect();
  // The listings' rows live in PanelProperties; they go before it.
  TPropertyEditor::Done();
  FRunSheet->EditModule()->OnHideChannelTable = nullptr;
  FChannelTable.reset();
  TOVPort::SetLastErrorHandler(nullptr);
  TInterpreter::SetSheetSelector(nullptr);
  TSendOutput::Attach(nullptr);
  TOVPicture::SetEditModeQuery(nullptr);
  // Sheets and their instruments go before the channel store they are
  // registered with.
  delete FRunSheet;
  FRunSheet = nullptr;
  TOVPort::DeleteAllPorts();
  TOVPort::DetachTerminal();
  FTerminal.SetConsole(nullptr);
  TOVElement::SetUnregisterHook(nullptr);
  TOVElement::SetCreateHook(nullptr);
  sRecalc = nullptr;
}

void TMainForm::UnregisterElement(TOVElement* element) {
  if (sRecalc != nullptr) sRecalc->Forget(element);
}

// The program's single objects, in order; each later step may rely on the
// earlier ones.
void TMainForm::RunStartup() {
  SetDecimalSeparator(QLocale::system().decimalPoint() == QLatin1Char('.') ? '.' : ',');
  sRecalc = FRecalc.get();
  TOVElement::SetUnregisterHook(&TMainForm::UnregisterElement);
  TOVElement::SetCreateHook([this](std::int32_t kind) { return AddInstrument(kind); });

  BuildToolRow();
  BuildContent();  // the run sheet with the first sheet and the tab strip
  BuildPages();    // mode bar on tab 0 without the mode switch, then attached

  // The property editor in its panel, with the listings of the sheet
  // background and of the instrument kinds.
  TPropertyEditor::Init(FPanelProperties);
  FPanelProperties->installEventFilter(this);
  FPanelChannelArea->installEventFilter(this);
  FRunSheet->DeclareListing();
  DeclareInstrumentListings();

  // Project-file sections: the sheet, the ports, then the instrument kinds.
  FRunSheet->DeclareSection(*FFileLoad);
  TComPort::DeclareSection(FFileLoad->SetList);
  TUDPPort::DeclareSection(FFileLoad->SetList);
  const std::size_t firstInstrumentSet = FFileLoad->SetList.Count();
  DeclareInstrumentSections(*FFileLoad, [this](int kind) -> TFLObject* { return AddInstrument(kind); });
  const std::size_t endInstrumentSets = FFileLoad->SetList.Count();

  // Edit mode, the clipboard and the channel table.
  FCopyPaste =
      std::make_unique<TCopyPaste>(*FFileLoad, [this, firstInstrumentSet, endInstrumentSets](const TFLSet& set) {
        for (std::size_t i = firstInstrumentSet; i < endInstrumentSets; ++i)
          if (&FFileLoad->SetList[i] == &set) return true;
        return false;
      });
  FChannelTable = std::make_unique<TChannelTable>(FPanelChannelArea, *FRunSheet, *FRecalc, FTerminal);
  TEditMode* edit = FRunSheet->EditModule();
  edit->SetCopyPaste(FCopyPaste.get());
  edit->OnShowProperties = [this](TOVElement* element) { ShowProperties(element); };
  edit->OnHideChannelTable = [this] { FChannelTable->HideTable(); };

  FTerm->Clear();
  FCons->Clear();
  TOVPort::AttachTerminal(FTerminal, FTerm.get());
  FTerminal.SetConsole(FCons.get());
  // Never modal: the receive thread goes on and a disconnect is never held up.
  TOVPort::SetLastErrorHandler(
      [this](const std::string& message) { ShowPortMessage(QString::fromStdString(message)); });
  new TComPort();  // a new project starts with one serial interface, "COM5"

  TInterpreter::InitOperators();
  TInterpreter::InitFunctions();
  TInterpreter::CreateStack();
  TInterpreter::SetSheetSelector(FRunSheet);

  FRefreshTimer = new QTimer(this);
  FRefreshTimer->setInterval(kRefreshInterval);
  connect(FRefreshTimer, &QTimer::timeout, this, &TMainForm::RefreshChanged);
  FWaitLoop = new QTimer(this);
  FWaitLoop->setInterval(kWaitLoopInterval);
  connect(FWaitLoop, &QTimer::timeout, this, &TMainForm::WaitLoopRound);

  TSendOutput::Attach(&FTerminal);
  TOVPicture::SetEditModeQuery([this] { return FRunSheet->EditMode(); });

  // The start panel.
  if (auto* button = AddInstrument(TOVButton::kKindCode)) {
    button->setGeometry(50, 110, 100, 80);
    button->SetSource("#13");
  }
  if (auto* gauge = static_cast<TOVAnalogDisp*>(AddInstrument(TOVAnalogDisp::kKindCode))) {
    gauge->setGeometry(50, 50, 100, 40);
    gauge->SetSource("#5");
    gauge->Gauge()->SetGaugeValue(30);
    gauge->Gauge()->FSpacing = 3;
    gauge->Gauge()->FSubSpacing = 2;
    gauge->Gauge()->FThickness = 3.0;
    gauge->RebuildScaleLabels();
    gauge->ArrangeScaleLabels();
  }
  if (auto* display = AddInstrument(TOVNumericDisp::kKindCode)) {
    display->SetSource("#5");
    display->move(50, 0);
    display->show();
  }
  if (auto* label = AddInstrument(TOVRemoteLabel::kKindCode)) {
    label->setGeometry(200, 50, 200, 40);
    label->SetSource("#7");
  }
  if (auto* sender = AddInstrument(TOVStringSend::kKindCode)) {
    sender->setGeometry(270, 5, 130, 40);
    sender->SetSource("#9");
  }
  if (auto* bar = AddInstrument(TOVSwitch::kKindCode)) {
    bar->setGeometry(50, 250, 200, 40);
    bar->show();
  }

  FModeBar->SetTabIndex(kEdit);  // the program starts in edit mode

  // The project commands, once every section is declared; the start panel
  // counts as unmodified.
  TSheetBckgnd::SetPathResolver([](const std::string& path) { return QString::fromStdString(MakeAbsolute(path)); });
  FFileHandling = new TFileHandling(*this, FPanel1);
  FFileHandling->OnClosePropertyEditor = [] { TPropertyEditor::Hide(); };
  FFileHandling->OnClearSelection = [this] { FRunSheet->EditModule()->ClearMarks(); };
  connect(FIconButtons[0], &TIconButton::clicked, FFileHandling, &TFileHandling::NewProject);
  connect(FIconButtons[1], &TIconButton::clicked, FFileHandling, &TFileHandling::OpenProject);
  connect(FIconButtons[2], &TIconButton::clicked, FFileHandling, &TFileHandling::SaveProjectAs);
  connect(FIconButtons[3], &TIconButton::clicked, FFileHandling, &TFileHandling::SaveProject);
  FFileHandling->UpdateCaption(false);
  FFileHandling->MarkUnmodified();
  QTimer::singleShot(0, this, &TMainForm::SecondInit);
}

// The first idle moment: the window has its final size only now.
void TMainForm::SecondInit() {
  if (TSheet* sheet = FRunSheet->CurrentSheet()) {
    sheet->EditPanel()->LayoutPanel();
    sheet->update();
  }
}

// --- building the window ---

void TMainForm::BuildToolRow() {
  using Maker = QPixmap (*)(int, const QColor&);
  const Maker makers[5] = {Glyphs::NewProject, Glyphs::OpenProject, Glyphs::SaveProjectAs, Glyphs::SaveProject,
                           Glyphs::About};
  const char* names[5] = {"IconButton1", "IconButton2", "IconButton3", "IconButton4", "IconButton5"};
  const char* tips[5] = {"Neues Projekt", "Projekt öffnen", "Projekt speichern unter", "Projekt speichern",
                         "Über Orvana"};
  const QColor alpha = ToQColor(kWindowColor);
  for (int i = 0; i < 5; ++i) {
    auto* button = new TIconButton(this);
    button->setObjectName(QString::fromLatin1(names[i]));
    button->setToolTip(QString::fromUtf8(tips[i]));
    button->resize(kIconSize + 2, kIconSize + 2);
    button->SetAlpha(alpha);
    button->SetPicture(makers[i](64, alpha));
    FIconButtons[i] = button;
  }
  connect(FIconButtons[4], &TIconButton::clicked, this, &TMainForm::ShowAbout);

  FConnectStatus = new TStatusShape(this);
  FConnectStatus->setObjectName(QStringLiteral("ConnectStatus3"));
  FStatusLabel = new QLabel(QStringLiteral("Getrennt"), FConnectStatus);
  FStatusLabel->setObjectName(QStringLiteral("StatusLabel"));
  FStatusLabel->setAlignment(Qt::AlignCenter);
  FAlive = new TStatusShape(this);
  FAlive->setObjectName(QStringLiteral("Alive"));
  FAlive->resize(5, 5);
  FAlive->hide();
  SetStatus(kDisconnectedColor, QStringLiteral("Getrennt"), false);
}

void TMainForm::BuildContent() {
  FPanel1 = new QWidget(this);
  FPanel1->setObjectName(QStringLiteral("Panel1"));
  auto* layout = new QVBoxLayout(FPanel1);
  layout->setContentsMargins(0, 0, 0, 0);
  FRunSheet = new TRunSheet(FPanel1);
  layout->addWidget(FRunSheet);
  // The interface, terminal and console sheets fill the same place in their
  // modes.
  FInterfaceSheet = new TInterfaceSheet(FPanel1);
  FInterfaceSheet->SetDisconnectHandler([this] { TerminalDisconnect(); });
  FTerminalSheet = new TTerminalSheet(FPanel1);
  FConsoleSheet = new TConsoleSheet(FPanel1);
  for (QWidget* sheet : std::initializer_list<QWidget*>{FInterfaceSheet, FTerminalSheet, FConsoleSheet}) {
    layout->addWidget(sheet);
    sheet->hide();
  }
  // The channel table's place on the right-hand side, beside the sheets and
  // the property panel; the content area gives way while it is open.
  FPanelChannelArea = new QWidget(this);
  FPanelChannelArea->setObjectName(QStringLiteral("PanelChannelArea"));
  FPanelChannelArea->hide();
  // The property editor's panel on the right; the content area gives way
  // while it is open.
  FPanelProperties = new QWidget(this);
  FPanelProperties->setObjectName(QStringLiteral("PanelProperties"));
  FPanelProperties->hide();
}

void TMainForm::BuildPages() {
  FModeBar = new TTabBar(this, 5);
  FModeBar->setObjectName(QStringLiteral("ModeBar"));
  FModeBar->SetColor(ToQColor(kWindowColor));
  const char* captions[5] = {"Ausführen", "Bearbeiten", "Konsole", "Terminal", "Schnittstelle"};
  for (int i = 0; i < 5; ++i) {
    FModeBar->SetElementWidth(i, 100);
    FModeBar->SetElementCaption(i, QString::fromUtf8(captions[i]));
  }
  FModeBar->LayoutBar();

  FNotebook = new QStackedWidget(this);
  FNotebook->setObjectName(QStringLiteral("Notebook1"));
  SetBackground(FNotebook, kPageColor);
  // Compact controls: the pages have 90 pixels of height for two rows.
  FNotebook->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 6px; min-height: 19px; font-size: 8pt; }"));
  FNotebook->addWidget(BuildRunPage());
  FNotebook->addWidget(BuildEditPage());
  FNotebook->addWidget(BuildConsolePage());
  FNotebook->addWidget(BuildTerminalPage());
  FNotebook->addWidget(BuildInterfacePage());
  FNotebook->setCurrentIndex(kRun);
  connect(FModeBar, &TTabBar::Change, this, &TMainForm::ModeChange);

  FTerm = std::make_unique<TTerm>(*FTerminalSheet, FNotebook->findChild<TStatusShape*>(QStringLiteral("StatusFrame")));
  FCons = std::make_unique<TCons>(*FConsoleSheet->Memo(),
                                  FNotebook->findChild<TStatusShape*>(QStringLiteral("StatusFrame1")));
  auto* terminalActive = FNotebook->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
  auto* consoleActive = FNotebook->findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
  connect(terminalActive, &QCheckBox::toggled, this, &TMainForm::CheckBox1Change);
  connect(consoleActive, &QCheckBox::toggled, this, &TMainForm::CheckBox2Change);
  connect(FNotebook->findChild<QPushButton*>(QStringLiteral("ButtonClear")), &QPushButton::clicked, this,
          [this] { FTerm->Clear(); });
  connect(FNotebook->findChild<QPushButton*>(QStringLiteral("ButtonClear1")), &QPushButton::clicked, this,
          [this] { FCons->Clear(); });
}

QWidget* TMainForm::BuildConnectGroup(QWidget* page) {
  auto* row = new QHBoxLayout;
  auto* connectButton = new QPushButton(QStringLiteral("Verbinden"), page);
  auto* disconnectButton = new QPushButton(QStringLiteral("Trennen"), page);
  connect(connectButton, &QPushButton::clicked, this, &TMainForm::TerminalConnect);
  connect(disconnectButton, &QPushButton::clicked, this, &TMainForm::TerminalDisconnect);
  row->addWidget(connectButton);
  row->addWidget(disconnectButton);
  QWidget* group = Group(page, QStringLiteral("Schnittstelle"), row);
  connectButton->setObjectName(QStringLiteral("ButtonConnect"));
  disconnectButton->setObjectName(QStringLiteral("ButtonDisconnect"));
  return group;
}

QWidget* TMainForm::BuildRunPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("PageRun"));
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(4, 2, 4, 2);

  layout->addWidget(BuildConnectGroup(page));
  layout->addWidget(Separator(page));

  auto* resetRow = new QHBoxLayout;
  auto* reset = Button(page, QStringLiteral("Werte löschen"), "ButtonValReset");
  connect(reset, &QPushButton::clicked, this, &TMainForm::ValReset);
  resetRow->addWidget(reset);
  layout->addWidget(Group(page, QStringLiteral("Instrumente"), resetRow));
  layout->addWidget(Separator(page));

  // Manual commands: a field and a button each, under a thin panel on which
  // the activity indicator slides.
  auto simulateRow = [page](const QString& caption, QLineEdit*& edit, QToolButton*& button, QWidget*& panel,
                            const char* editName, const char* buttonName, const char* panelName, const QString& text,
                            const QPixmap& glyph) {
    auto* grid = new QVBoxLayout;
    grid->setSpacing(0);
    auto* fieldRow = new QHBoxLayout;
    auto* label = new QLabel(caption, page);
    label->setMinimumWidth(48);
    edit = new QLineEdit(text, page);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setMinimumWidth(150);
    button = new QToolButton(page);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setIcon(QIcon(glyph));
    button->setAutoRaise(false);
    panel = new QWidget(page);
    panel->setObjectName(QString::fromLatin1(panelName));
    panel->setFixedHeight(kIndicatorHeight);
    auto* panelRow = new QHBoxLayout;
    panelRow->addSpacing(label->minimumWidth() + 6);
    panelRow->addWidget(panel);
    grid->addLayout(panelRow);
    fieldRow->addWidget(label);
    fieldRow->addWidget(edit);
    fieldRow->addWidget(button);
    grid->addLayout(fieldRow);
    return grid;
  };
  const QColor glyphBack(0xDD, 0xDD, 0xDD);
  auto* manual = new QHBoxLayout;
  manual->addLayout(simulateRow(QStringLiteral("Eingang"), FEditSimulateRecv, FBitBtnRecvSimu, FPanelRecvSimu,
                                "EditSimulateRecv", "BitBtnRecvSimu", "PanelRecvSimu", QStringLiteral("#1F10;"),
                                Glyphs::Receive(28, glyphBack)));
  manual->addSpacing(12);
  manual->addLayout(simulateRow(QStringLiteral("Ausgang"), FEditSimulateSend, FBitBtnSendSimu, FPanelSendSimu,
                                "EditSimulateSend", "BitBtnSendSimu", "PanelSendSimu", QStringLiteral("#25STest;"),
                                Glyphs::Send(28, glyphBack)));
  connect(FBitBtnRecvSimu, &QToolButton::clicked, this, &TMainForm::SimulateReceive);
  connect(FEditSimulateRecv, &QLineEdit::returnPressed, this, &TMainForm::SimulateReceive);
  connect(FBitBtnSendSimu, &QToolButton::clicked, this, &TMainForm::SimulateSend);
  connect(FEditSimulateSend, &QLineEdit::returnPressed, this, &TMainForm::SimulateSend);
  layout->addWidget(Group(page, QStringLiteral("Manuelle Befehle"), manual));
  layout->addWidget(Separator(page));

  auto* displayRow = new QHBoxLayout;
  auto* frame = new TStatusShape(page);
  frame->setObjectName(QStringLiteral("StatusFrame2"));
  frame->SetBrush(QColor());
  auto* frameLayout = new QHBoxLayout(frame);
  frameLayout->setContentsMargins(6, 3, 6, 3);
  FCheckBoxCompileState = new QCheckBox(QStringLiteral("Kompilierstatus"), frame);
  FCheckBoxCompileState->setObjectName(QStringLiteral("CheckBoxCompileState"));
  frameLayout->addWidget(FCheckBoxCompileState);
  connect(FCheckBoxCompileState, &QCheckBox::toggled, this, [this](bool checked) {
    if (checked)
      ShowCompileState();
    else
      ClearCompileState();
  });
  displayRow->addWidget(frame);
  layout->addWidget(Group(page, QStringLiteral("Anzeige"), displayRow));
  layout->addStretch(1);
  return page;
}

QWidget* TMainForm::BuildEditPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("PageEdit"));
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(4, 2, 4, 2);

  auto* editRow = new QHBoxLayout;
  auto* remove = Button(page, QStringLiteral("Entfernen"), "ButtonDelete");
  connect(remove, &QPushButton::clicked, this, [this] { FRunSheet->EditModule()->DeleteMarked(); });
  editRow->addWidget(remove);
  layout->addWidget(Group(page, QStringLiteral("Bearbeiten"), editRow));
  layout->addWidget(Separator(page));

  struct AddButton {
    const char* caption;
    int kind;  // 0: the instrument kind is not built yet
  };
  const AddButton buttons[] = {
      {"+ Analoganzeige", TOVAnalogDisp::kKindCode},
      {"+ Digitalanzeige", TOVNumericDisp::kKindCode},
      {"+ Zeitdiagramm", TOVTimeChart::kKindCode},
      {"+ Mehrfachzeitdia", TOVMultiTimeChart::kKindCode},
      {"+ Fernanzeige", TOVRemoteLabel::kKindCode},
      {"+ Zeichenausgabe", TOVStringSend::kKindCode},
      {"+ Taster", TOVButton::kKindCode},
      {"+ LED", TOVled::kKindCode},
      {"+ Schalter", TOVSwitch::kKindCode},
      {"+ Dateischreiber", TOVFileRec::kKindCode},
      {"+ Bildanzeige", TOVPicture::kKindCode},
  };
  auto* addGrid = new QGridLayout;
  addGrid->setHorizontalSpacing(4);
  addGrid->setVerticalSpacing(3);
  int index = 0;
  for (const AddButton& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), page);
    button->setObjectName(QStringLiteral("ButtonAdd%1").arg(index));
    button->setEnabled(b.kind != 0);
    if (b.kind != 0) {
      const int kind = b.kind;
      connect(button, &QPushButton::clicked, this, [this, kind] {
        if (TOVElement* element = AddInstrument(kind)) element->show();
      });
    }
    addGrid->addWidget(button, index / 6, index % 6);
    ++index;
  }
  layout->addWidget(Group(page, QStringLiteral("Instrumente Hinzufügen"), addGrid));
  layout->addWidget(Separator(page));

  auto* tools = new QVBoxLayout;
  tools->setSpacing(3);
  auto* channels = Button(page, QStringLiteral("Kanalliste"), "Button6");
  auto* background = Button(page, QStringLiteral("Hintergrund"), "Button7");
  connect(channels, &QPushButton::clicked, this, [this] { FChannelTable->ShowTable(); });
  connect(background, &QPushButton::clicked, this, [this] { FRunSheet->ShowBackground(); });
  tools->addWidget(channels);
  tools->addWidget(background);
  layout->addWidget(Group(page, QStringLiteral("Hilfsmittel"), tools));
  layout->addStretch(1);
  return page;
}

// The console and terminal pages share their make-up: an "aktiv" check box in
// a status frame with a clear button, the connect group and a help memo.
QWidget* TMainForm::BuildViewPage(const TViewPageNames& names, const QStringList& help) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(names.page));
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(4, 2, 4, 2);
  auto* action = new QVBoxLayout;
  auto* frame = new TStatusShape(page);
  frame->setObjectName(QString::fromLatin1(names.frame));
  frame->SetBrush(QColor());
  frame->SetPen(QColor(0x82, 0x82, 0x82));
  auto* frameLayout = new QHBoxLayout(frame);
  frameLayout->setContentsMargins(6, 3, 6, 3);
  auto* active = new QCheckBox(QString::fromUtf8(names.checkCaption), frame);
  active->setObjectName(QString::fromLatin1(names.check));
  frameLayout->addWidget(active);
  auto* clear = Button(page, QStringLiteral("Anzeige Löschen"), names.clear);
  action->addWidget(frame);
  action->addWidget(clear);
  layout->addWidget(Group(page, QStringLiteral("Aktion"), action));
  layout->addWidget(Separator(page));
  layout->addWidget(BuildConnectGroup(page));
  layout->addWidget(Separator(page));
  auto* helpRow = new QHBoxLayout;
  helpRow->addWidget(HelpMemo(page, help, names.memo));
  layout->addWidget(Group(page, QStringLiteral("Hilfe"), helpRow));
  layout->addStretch(1);
  return page;
}

QWidget* TMainForm::BuildConsolePage() {
  return BuildViewPage({"PageConsole", "StatusFrame1", "CheckBox2", "Konsole aktiv", "ButtonClear1", "Memo1"},
                       {QStringLiteral("Wenn aktiviert, zeigt die Konsole alle Werte und Zeichenketten an, die \n"),
                        QStringLiteral("über Kanal 0 eingehen. Kanal 0 ist reserviert für die Konsole.\n"),
                        QStringLiteral("Zeilenumbrüche werden mit \"\\n\" erzeugt.\n"),
                        QStringLiteral("Bsp: \"#0F12,3;\" (=\"12,3\") oder \"#0SEins\\n;\" (=\"Eins\" mit Umbruch)")});
}

QWidget* TMainForm::BuildTerminalPage() {
  return BuildViewPage({"PageTerm", "StatusFrame", "CheckBox1", "Terminal aktiv", "ButtonClear", "Memo3"},
                       {QStringLiteral("Wenn aktiviert, zeigt das Terminal alle eingehenden Zeichen jener \n"),
                        QStringLiteral("Schnittstelle an, welche in der Schnittstellenliste an erster Stelle steht.\n"),
                        QStringLiteral("Gültige Befehle werden im rechten Fenster aufgelistet.\n"),
                        QStringLiteral("Das 'x' zeigt an, dass der Befehl an ein Instrument weitergeleitet wurde.")});
}

QWidget* TMainForm::BuildInterfacePage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("PageInterface"));
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(4, 2, 4, 2);
  auto* editRow = new QHBoxLayout;
  auto* remove = Button(page, QStringLiteral("Entfernen"), "BitBtnEntf");
  connect(remove, &QPushButton::clicked, this, [this] { FInterfaceSheet->DeleteSelected(); });
  editRow->addWidget(remove);
  layout->addWidget(Group(page, QStringLiteral("Bearbeiten"), editRow));
  layout->addWidget(Separator(page));
  auto* addRow = new QHBoxLayout;
  auto* serial = Button(page, QStringLiteral("Serielle"), "BitBtnCom");
  auto* udp = Button(page, QStringLiteral("UDP-Verbindung"), "BitBtnUDP");
  connect(serial, &QPushButton::clicked, this, [] { new TComPort(); });  // the port list owns it
  connect(udp, &QPushButton::clicked, this, [] { new TUDPPort(); });
  addRow->addWidget(serial);
  addRow->addWidget(udp);
  layout->addWidget(Group(page, QStringLiteral("Schnittstelle Hinzufügen"), addRow));
  layout->addWidget(Separator(page));
  auto* help = new QHBoxLayout;
  help->addWidget(HelpMemo(page,
                           {QStringLiteral("Es können mehrere Schnittstellen eingerichtet werden. Diese müssen \n"),
                            QStringLiteral("allerdings auch verfügbar sein, sonst wird keine der Verbindungen \n"),
                            QStringLiteral("aufgebaut.")},
                           "Memo2"));
  layout->addWidget(Group(page, QStringLiteral("Hilfe"), help));
  layout->addStretch(1);
  return page;
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width();
  for (int i = 0; i < 4; ++i) FIconButtons[i]->move(2 + i * (kIconSize + 3), 1);
  FIconButtons[4]->move(w - kIconSize - 6, 1);
  FModeBar->setGeometry(kModeBarLeft, 0, std::max(w - kModeBarLeft - kModeBarRightSpace, 0), kToolRowHeight);
  const int statusLeft = w - kModeBarRightSpace + 8;
  FConnectStatus->setGeometry(statusLeft, 5, 86, 20);
  FStatusLabel->setGeometry(0, 0, FConnectStatus->width(), FConnectStatus->height());
  FAlive->move(statusLeft + FConnectStatus->width() + 3, 20);
  FNotebook->setGeometry(0, kToolRowHeight, w, kNotebookHeight);
  LayoutContent();
}

void TMainForm::LayoutContent() {
  const int w = width();
  const int top = kToolRowHeight + kNotebookHeight;
  const int h = std::max(height() - top, 0);
  const int panelWidth = FPanelProperties->isHidden() ? 0 : std::min(TPropertyEditor::kPanelWidth, w);
  const int tableWidth = FPanelChannelArea->isHidden() ? 0 : std::min(kSideAreaWidth, w - panelWidth);
  FPanelProperties->setGeometry(w - panelWidth, top, panelWidth, h);
  FPanelChannelArea->setGeometry(w - panelWidth - tableWidth, top, tableWidth, h);
  FPanel1->setGeometry(0, top, w - panelWidth - tableWidth, h);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == FPanelProperties || watched == FPanelChannelArea) &&
      (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
    LayoutContent();
  return QWidget::eventFilter(watched, event);
}

void TMainForm::ShowProperties(TOVElement* element) {
  if (element == nullptr)
    TPropertyEditor::Hide();
  else
    TPropertyEditor::Show(element->GetListing(), element);
}

// --- the mode switch ---

void TMainForm::ModeChange(int index) {
  if (index < kRun || index > kInterface) return;
  TPropertyEditor::Hide();
  FNotebook->setCurrentIndex(index);
  FMode = index;
  if (index != kEdit) FChannelTable->HideTable();
  switch (index) {
    case kRun:
      FInterfaceSheet->hide();
      FTerminalSheet->hide();
      FConsoleSheet->hide();
      FRunSheet->show();
      FRunSheet->SetSheetsRunMode();
      SetRunVisibility(false);
      FRecalc->BuildDependencies(FRunSheet->SheetList());
      ShowCompileState();
      break;
    case kEdit:
      TerminalDisconnect();
      ClearCompileState();
      FInterfaceSheet->hide();
      FTerminalSheet->hide();
      FConsoleSheet->hide();
      FRunSheet->show();
      SetRunVisibility(true);
      FRunSheet->SetSheetsEditMode();
      break;
    case kConsole:
      FInterfaceSheet->hide();
      FRunSheet->hide();
      FTerminalSheet->hide();
      FConsoleSheet->show();
      FCons->Flush();
      FConsoleSheet->Memo()->moveCursor(QTextCursor::End);
      FRecalc->BuildDependencies(FRunSheet->SheetList());
      break;
    case kTerminal:
      FInterfaceSheet->hide();
      FRunSheet->hide();
      FConsoleSheet->hide();
      FTerminalSheet->show();
      FTerm->Flush();
      FRecalc->BuildDependencies(FRunSheet->SheetList());
      break;
    case kInterface:
      FRunSheet->hide();
      FTerminalSheet->hide();
      FConsoleSheet->hide();
      FInterfaceSheet->ShowSheet();
      break;
  }
}

// --- connection ---

void TMainForm::SetStatus(std::uint32_t color, const QString& caption, bool alive) {
  FConnectStatus->SetBrush(ToQColor(color));
  FStatusLabel->setText(caption);
  FAlive->setVisible(alive);
}

void TMainForm::TerminalConnect() {
  DebugLog("Terminal.Connect");
  if (FTerminal.IsConnected()) return;
  ClearCompileState();
  SetStatus(kConnectingColor, QStringLiteral("Verbinden..."), false);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const bool connected = TOVPort::ConnectAll();
  FTerminal.SetConnected(connected);
  UpdateStatusFrames();
  if (connected) {
    // The instruments first (the recorder opens its file), then the receive
    // threads: a value a device sends at once finds everything ready.
    StartInstruments();
    TOVPort::StartAll();
    SetStatus(kConnectedColor, QStringLiteral("Verbunden"), true);
    FWaitLoop->start();
  } else {
    StopInstruments();
    SetStatus(kDisconnectedColor, QStringLiteral("Getrennt"), false);
    // Once per attempt, and never waiting for the user.
    if (!TOVPort::LastConnectFailure().empty()) ShowPortMessage(QString::fromStdString(TOVPort::LastConnectFailure()));
  }
}

void TMainForm::WaitLoopRound() {
  if (!FTerminal.IsConnected()) {
    FWaitLoop->stop();
    return;
  }
  FlushViews();
  if (TOVPort::AnyPortLost()) TerminalDisconnect();
}

// The views show what the receive side produced since the last round; each
// is rebuilt at most once per round and only when something changed.
void TMainForm::FlushViews() {
  if (FTerm->Active()) FTerm->Flush();
  FCons->Flush();
  FTerminalSheet->ShowDropped(TOVPort::TotalDroppedDatagrams());
}

void TMainForm::UpdateStatusFrames() {
  FTerm->UpdateStatusFrame(FTerminal.IsConnected());
  FCons->UpdateStatusFrame(FTerminal.IsConnected());
}

void TMainForm::CheckBox1Change(bool checked) {
  FTerm->SetActive(checked);
  FTerm->UpdateStatusFrame(FTerminal.IsConnected());
  TOVPort::SelectTerminalPort(checked ? 1 : 0);
}

void TMainForm::CheckBox2Change(bool checked) {
  FCons->SetActive(checked);
  FCons->UpdateStatusFrame(FTerminal.IsConnected());
}

QMessageBox* TMainForm::PortMessage() const { return FPortMessage.data(); }

void TMainForm::ShowPortMessage(const QString& text) {
  if (!FPortMessage) {
    FPortMessage = new QMessageBox(QMessageBox::Warning, QStringLiteral("Orvana"), text, QMessageBox::Ok, this);
    FPortMessage->setAttribute(Qt::WA_DeleteOnClose);
    FPortMessage->setWindowModality(Qt::NonModal);
  } else {
    FPortMessage->setText(text);
  }
  FPortMessage->show();
}

void TMainForm::TerminalDisconnect() {
  DebugLog("TTerminal.Disconnect");
  if (!FTerminal.IsConnected()) return;
  FWaitLoop->stop();
  TOVPort::DisconnectAll();
  FTerminal.SetConnected(false);
  StopInstruments();
  RefreshChanged();
  FlushViews();
  SetStatus(kDisconnectedColor, QStringLiteral("Getrennt"), false);
  UpdateStatusFrames();
}

void TMainForm::StartInstruments() {
  FRefreshTimer->start();
  FRecalc->StartInstruments(FRunSheet->SheetList());
}

void TMainForm::StopInstruments() {
  FRefreshTimer->stop();
  FRecalc->StopInstruments(FRunSheet->SheetList());
}

void TMainForm::RefreshChanged() {
  FRecalc->RefreshChanged();
  FAliveToggle = !FAliveToggle;
  FAlive->SetBrush(FAliveToggle ? QColor(Qt::white) : QColor(Qt::black));
}

// --- commands of the run page ---

void TMainForm::SimulateReceive() {
  const std::string frame = Utf8Left(FEditSimulateRecv->text().toStdString(), TTerminal::kMaxFrameLength);
  bool forwarded;
  {
    std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
    forwarded = FTerminal.DecodeCommand(frame);
  }
  new TAnim(FPanelRecvSimu, FPanelRecvSimu->width(), kIndicatorHeight, forwarded ? 1 : 3);
  RefreshChanged();
  FCons->Flush();
}

void TMainForm::SimulateSend() {
  if (FTerminal.IsConnected()) {
    FTerminal.Send(FEditSimulateSend->text().toStdString());
    new TAnim(FPanelSendSimu, FPanelSendSimu->width(), kIndicatorHeight, 1);
  } else {
    new TAnim(FPanelSendSimu, FPanelSendSimu->width(), kIndicatorHeight, 2);
  }
}

void TMainForm::ForEachInstrument(const std::function<void(TOVElement&)>& action) const {
  for (TSheet* sheet : FRunSheet->SheetList())
    for (TOVElement* element : sheet->ElementList()) action(*element);
}

void TMainForm::ValReset() {
  ForEachInstrument([](TOVElement& e) { e.Reset(); });
}

void TMainForm::SetRunVisibility(bool visible) {
  ForEachInstrument([visible](TOVElement& e) {
    if (e.HideInRun() && !e.IsSubElement()) e.setVisible(visible);
  });
}

void TMainForm::ShowCompileState() {
  if (!FCheckBoxCompileState->isChecked() || FTerminal.IsConnected() || FMode == kEdit || FCompileStateShown) return;
  FCompileStateShown = true;
  ForEachInstrument([](TOVElement& e) { e.ShowCheckState(); });
  SetRunVisibility(true);
}

void TMainForm::ClearCompileState() {
  if (!FCompileStateShown) return;
  FCompileStateShown = false;
  ForEachInstrument([](TOVElement& e) { e.ShowFrameColor(); });
  SetRunVisibility(false);
}

TOVElement* TMainForm::AddInstrument(int kindCode) {
  TSheet* sheet = FRunSheet->CurrentSheet();
  if (sheet == nullptr) return nullptr;
  TOVElement* element = nullptr;
  switch (kindCode) {
    case TOVAnalogDisp::kKindCode:
      element = new TOVAnalogDisp(sheet->Canvas());
      break;
    case TOVNumericDisp::kKindCode:
      element = new TOVNumericDisp(sheet->Canvas());
      break;
    case TOVRemoteLabel::kKindCode:
      element = new TOVRemoteLabel(sheet->Canvas());
      break;
    case TOVStringSend::kKindCode:
      element = new TOVStringSend(sheet->Canvas());
      break;
    case TOVButton::kKindCode:
      element = new TOVButton(sheet->Canvas());
      break;
    case TOVled::kKindCode:
      element = new TOVled(sheet->Canvas());
      break;
    case TOVPicture::kKindCode:
      element = new TOVPicture(sheet->Canvas());
      break;
    case TOVSwitch::kKindCode:
      element = new TOVSwitch(sheet->Canvas());
      break;
    case TOVTimeChart::kKindCode:
      element = new TOVTimeChart(sheet->Canvas());
      break;
    case TOVMultiTimeChart::kKindCode:
      element = new TOVMultiTimeChart(sheet->Canvas());
      break;
    case TOVFileRec::kKindCode:
      element = new TOVFileRec(sheet->Canvas());
      break;
    default:
      return nullptr;
  }
  sheet->AddElement(element);
  for (TOVElement* sub : element->SubElements()) sheet->AddElement(sub);
  element->show();
  return element;
}

void TMainForm::ShowAbout() {
  FFormAbout->show();
  FFormAbout->raise();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (FFileHandling != nullptr && !FFileHandling->MayDiscard()) {
    event->ignore();
    return;
  }
  TerminalDisconnect();
  event->accept();
}
