#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/TFontDesc.h"
#include "instruments/TOVElement.h"

class TFrameShape;
struct TInstrumentKind;

// Output instrument: a one-line text field with a send button beside it. The
// button, or Enter in the field, sends the text exactly as typed as a text
// frame to the output channel.
class TOVStringSend : public TOVElement {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 6;
  static constexpr std::uint32_t kFieldColor = 0x707070;
  static constexpr int kTitleGap = 5;

  TOVStringSend(QWidget* owner, TInstrumentHost& host);
  const TEEListing* GetListing() const override { return sListing; }

  void StreamStart() override {}
  void StreamStop() override {}
  void NameChanged() override;
  void SourceChanged() override { NameChanged(); }
  void Arrange() override;

  void SendText();

  QLineEdit* Edit() const { return FEdit; }
  QToolButton* SendButton() const { return FSendButton; }
  QLabel* TitleLabel() const { return FTitleLabel; }
  TFrameShape* FieldShape() const { return FFieldShape; }
  const QImage& Glyph() const { return FGlyph; }
  int TitleHeight() const { return FTitleHeight; }

  bool ShowName() const { return FShowName; }
  void SetShowName(bool show);
  bool ShowSource() const { return FShowSource; }
  void SetShowSource(bool show);
  TFontDesc Font() const;
  void SetFont(const TFontDesc& font);
  std::uint32_t EditColor() const;
  void SetEditColor(std::uint32_t color);
  std::string EditText() const { return FEdit->text().toStdString(); }
  void SetEditText(const std::string& text);

  static TFLSet* Section() { return sSection; }
  static void DeclareSection(TFLSet* set) { sSection = set; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Enter sends and is consumed; every other key reaches the field.
  bool EditKeyPress(int key);

  TFrameShape* FFieldShape;
  QLineEdit* FEdit;
  // The field colour as set (a system colour stays one).
  std::uint32_t FEditColor = 0xFFFFFF;
  QToolButton* FSendButton;
  QLabel* FTitleLabel;
  bool FShowSource = false;
  bool FShowName = false;
  QImage FIcon;
  QImage FGlyph;
  int FTitleHeight = 0;
  std::uint32_t FFontColor = 0;

  static inline TFLSet* sSection = nullptr;

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
};
