#include "instruments/TOVRemoteLabel.h"

#include "project/TFLSet.h"
#include "services/ToolkitConversions.h"

namespace {
constexpr int kLabelFontSize = 12;
}

TOVRemoteLabel::TOVRemoteLabel(QWidget* owner) : TOVElement(owner) {
  FKindCode = kKindCode;
  FTypeName = "OVRemoteLabel";
  FInputKind = kText;
  FFileSet = sSection;
  resize(200, 50);
  SetText(kEmptyText);
  FInDisplayList = true;

  FLabel = new QLabel(QString::fromUtf8(kEmptyText), this);
  FLabel->setAlignment(Qt::AlignCenter);
  FLabel->setWordWrap(true);
  FLabel->setTextFormat(Qt::PlainText);
  FLabel->setMargin(0);
  QFont font = FLabel->font();
  font.setPointSize(kLabelFontSize);
  FLabel->setFont(font);
  FLabel->setGeometry(8, 8, width() - 16, height() - 16);
  UpdateView();
}

// Shows the last text; numbers leave the label unchanged. The changed mark
// stays up, as for the other displays of the display cycle.
void TOVRemoteLabel::UpdateView() {
  const TInput input = Input();
  if (!input.IsNumeric) FLabel->setText(QString::fromStdString(input.Text));
}

void TOVRemoteLabel::Reset() {
  SetText(kEmptyText);
  UpdateView();
}

void TOVRemoteLabel::LayoutLabel() {
  const int fw = FFrameWidth;
  FLabel->setGeometry(fw, fw, std::max(width() - 2 * fw, 0), std::max(height() - 2 * fw, 0));
}

TFontDesc TOVRemoteLabel::Font() const { return FromQFont(FLabel->font(), FFontColor); }

void TOVRemoteLabel::SetFont(const TFontDesc& desc) {
  FFontColor = desc.Color;
  FLabel->setFont(ToQFont(desc));
  SetPaletteColor(FLabel, QPalette::WindowText, ToQColor(desc.Color));
  Changed();
}
