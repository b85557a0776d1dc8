/*
 * Builds the run page's groups in the constructor and wires its widgets to the page's own command
 * methods. The two manual rows keep their field, button and indicator panel in FReceive and FSend;
 * the simulate methods read the field and start an indicator on the panel. The display cycle and
 * its spin box update each other, with the spin box's signals blocked on the way back.
 * ShowCompileState and ClearCompileState share the FCompileStateShown flag, which guards each
 * against running twice in a row. ForEachInstrument is the one walk over every element of every
 * sheet of the run sheet, used for resetting, recolouring and visibility.
 */
#include "app/TRunPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <mutex>

#include "app/Glyphs.h"
#include "app/TStatusShape.h"
#include "core/Conversions.h"
#include "core/TTerminal.h"
#include "instruments/TOVElement.h"
#include "services/TAnim.h"
#include "workspace/TDisplayCycle.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

TRunPage::TRunPage(TTerminal& terminal, TRunSheet& runSheet, TDisplayCycle& cycle)
    : TModePage("PageRun"), FTerminal(terminal), FRunSheet(runSheet) {
  AddConnectGroup();
  AddSeparator();

  // "Werte löschen" above the display cycle, so that the page fits the
  // window's default width.
  auto* instruments = new QVBoxLayout;
  auto* resetRow = new QHBoxLayout;
  auto* reset = NewButton(tr("Werte löschen"), "ButtonValReset");
  connect(reset, &QPushButton::clicked, this, &TRunPage::ValReset);
  resetRow->addWidget(reset);
  resetRow->addStretch(1);
  auto* cycleRow = new QHBoxLayout;
  // The display cycle of this panel, stored with it.
  auto* cycleLabel = new QLabel(tr("Anzeigetakt"), this);
  auto* spin = new QSpinBox(this);
  spin->setObjectName(QStringLiteral("SpinDisplayCycle"));
  // The range comes from the display cycle's own limits, so the box cannot offer an interval the
  // cycle would refuse.
  spin->setRange(TDisplayCycle::kMinMs, TDisplayCycle::kMaxMs);
  spin->setSuffix(QStringLiteral(" ms"));
  // Set before the valueChanged connection, so showing the current interval does not call
  // SetInterval.
  spin->setValue(cycle.Interval());
  cycleLabel->setBuddy(spin);
  connect(spin, &QSpinBox::valueChanged, this, [&cycle](int ms) { cycle.SetInterval(ms); });
  // Changes made elsewhere, such as by a loaded file, are pushed into the box; the blocker keeps
  // that setValue from firing valueChanged and calling SetInterval again.
  cycle.OnIntervalChanged = [spin](std::int32_t ms) {
    const QSignalBlocker quiet(spin);
    spin->setValue(ms);
  };
  cycleRow->addWidget(cycleLabel);
  cycleRow->addWidget(spin);
  instruments->addLayout(resetRow);
  instruments->addLayout(cycleRow);
  AddGroup(tr("Instrumente"), instruments);
  AddSeparator();

  const QColor glyphBack(0xDD, 0xDD, 0xDD);
  auto* manual = new QHBoxLayout;
  manual->addLayout(NewSimulateRow(tr("Eingang"), FReceive, "EditSimulateRecv", "BitBtnRecvSimu", "PanelRecvSimu",
                                   QStringLiteral("#1F10;"), Glyphs::Receive(28, glyphBack)));
  manual->addSpacing(12);
  manual->addLayout(NewSimulateRow(tr("Ausgang"), FSend, "EditSimulateSend", "BitBtnSendSimu", "PanelSendSimu",
                                   QStringLiteral("#25STest;"), Glyphs::Send(28, glyphBack)));
  // A click and Enter in the field both run the same command.
  connect(FReceive.button, &QToolButton::clicked, this, &TRunPage::SimulateReceive);
  connect(FReceive.edit, &QLineEdit::returnPressed, this, &TRunPage::SimulateReceive);
  connect(FSend.button, &QToolButton::clicked, this, &TRunPage::SimulateSend);
  connect(FSend.edit, &QLineEdit::returnPressed, this, &TRunPage::SimulateSend);
  AddGroup(tr("Manuelle Befehle"), manual);
  AddSeparator();

  auto* displayRow = new QHBoxLayout;
  auto* frame = new TStatusShape(this);
  frame->setObjectName(QStringLiteral("StatusFrame2"));
  // An invalid brush leaves only the outline around the check box, and the shape is then not
  // painted as opaque.
  frame->SetBrush(QColor());
  auto* frameLayout = new QHBoxLayout(frame);
  frameLayout->setContentsMargins(6, 3, 6, 3);
  FCheckBoxCompileState = new QCheckBox(tr("Kompilierstatus"), frame);
  FCheckBoxCompileState->setObjectName(QStringLiteral("CheckBoxCompileState"));
  frameLayout->addWidget(FCheckBoxCompileState);
  // Checking only asks ShowCompileState, which still tests its other conditions, so a checked box
  // may show nothing while connected or in edit mode.
  connect(FCheckBoxCompileState, &QCheckBox::toggled, this, [this](bool checked) {
    if (checked)
      ShowCompileState();
    else
      ClearCompileState();
  });
  displayRow->addWidget(frame);
  AddGroup(tr("Anzeige"), displayRow);
  EndRow();
}

// A manual command: a field and a button, under a thin panel on which the
// activity indicator slides.
QVBoxLayout* TRunPage::NewSimulateRow(const QString& caption, TSimulateRow& row, const char* editName,
                                      const char* buttonName, const char* panelName, const QString& text,
                                      const QPixmap& glyph) {
  auto* grid = new QVBoxLayout;
  grid->setSpacing(0);
  auto* fieldRow = new QHBoxLayout;
  // The caption as wide as its text in the font at hand.
  auto* label = new QLabel(caption, this);
  // Fixing the minimum width keeps the layout from squeezing the caption; the panel's indent below
  // relies on this width.
  label->setMinimumWidth(label->sizeHint().width());
  row.edit = new QLineEdit(text, this);
  row.edit->setObjectName(QString::fromLatin1(editName));
  row.edit->setMinimumWidth(120);
  row.button = new QToolButton(this);
  row.button->setObjectName(QString::fromLatin1(buttonName));
  row.button->setIcon(QIcon(glyph));
  row.button->setAutoRaise(false);
  row.panel = new QWidget(this);
  row.panel->setObjectName(QString::fromLatin1(panelName));
  row.panel->setFixedHeight(kIndicatorHeight);
  auto* panelRow = new QHBoxLayout;
  // Indents the panel by the caption's width plus 6 so that it sits over the field and button
  // rather than over the caption.
  panelRow->addSpacing(label->minimumWidth() + 6);
  panelRow->addWidget(row.panel);
  grid->addLayout(panelRow);
  fieldRow->addWidget(label);
  fieldRow->addWidget(row.edit);
  fieldRow->addWidget(row.button);
  grid->addLayout(fieldRow);
  return grid;
}

void TRunPage::SimulateReceive() {
  const std::string frame = Utf8Left(FReceive.edit->text().toStdString(), TTerminal::kMaxFrameLength);
  bool forwarded;
  {
    // The lock is held only for the decode; the indicator and the Received signal follow after it
    // is released, so slots on Received never run under it.
    std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
    forwarded = FTerminal.DecodeCommand(frame);
  }
  // The indicator's last argument differs for a frame the decoder forwarded and one it did not.
  new TAnim(FReceive.panel, FReceive.panel->width(), kIndicatorHeight, forwarded ? 1 : 3);
  emit Received();
}

void TRunPage::SimulateSend() {
  // Without a connection nothing is sent; the indicator still runs, with a different last
  // argument, so the click has a visible answer.
  if (FTerminal.IsConnected()) {
    FTerminal.Send(FSend.edit->text().toStdString());
    new TAnim(FSend.panel, FSend.panel->width(), kIndicatorHeight, 1);
  } else {
    new TAnim(FSend.panel, FSend.panel->width(), kIndicatorHeight, 2);
  }
}

// Sheets are visited in SheetList order and their elements in ElementList order; a sheet without
// elements adds nothing.
void TRunPage::ForEachInstrument(const std::function<void(TOVElement&)>& action) const {
  for (TSheet* sheet : FRunSheet.SheetList())
    for (TOVElement* element : sheet->ElementList()) action(*element);
}

void TRunPage::ValReset() {
  ForEachInstrument([](TOVElement& e) { e.Reset(); });
}

void TRunPage::SetRunVisibility(bool visible) {
  ForEachInstrument([visible](TOVElement& e) {
    // Only top-level elements marked HideInRun are touched; sub-elements are skipped here.
    if (e.HideInRun() && !e.IsSubElement()) e.setVisible(visible);
  });
}

void TRunPage::ShowCompileState() {
  // The check box state is tested here, not only in its toggled handler, because this method is
  // public and can be called while the box is unchecked.
  if (!FCheckBoxCompileState->isChecked() || FTerminal.IsConnected() || FRunSheet.EditMode() || FCompileStateShown)
    return;
  // The flag is set before the walk, so ClearCompileState knows there is something to undo.
  FCompileStateShown = true;
  ForEachInstrument([](TOVElement& e) { e.ShowCheckState(); });
  SetRunVisibility(true);
}

void TRunPage::ClearCompileState() {
  // Without this guard a second call, or one without a prior show, would recolour every frame and
  // hide the run-hidden instruments for nothing.
  if (!FCompileStateShown) return;
  FCompileStateShown = false;
  // Each instrument goes back to its frame colour, and the instruments hidden while running are
  // hidden again.
  ForEachInstrument([](TOVElement& e) { e.ShowFrameColor(); });
  SetRunVisibility(false);
}
