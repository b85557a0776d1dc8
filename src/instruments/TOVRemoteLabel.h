#pragma once

#include <QLabel>

#include "core/TFontDesc.h"
#include "instruments/TOVElement.h"

struct TInstrumentKind;

// Shows the text the device sends on one channel ("S" frames). Its formula is
// a single channel reference; numbers received on the channel leave it as it is.
class TOVRemoteLabel : public TOVElement {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 5;
  static constexpr const char* kEmptyText = QT_TRANSLATE_NOOP("TOVRemoteLabel", "leer");

  TOVRemoteLabel(QWidget* owner, TInstrumentHost& host);
  const TEEListing* GetListing() const override { return sListing; }

  void UpdateView() override;
  void Reset() override;
  void StreamStart() override {}
  void StreamStop() override {}
  void NameChanged() override {}
  void SourceChanged() override {}
  // Runs LayoutLabel, so a new frame width reaches the label at once.
  void Arrange() override { LayoutLabel(); }

  void LayoutLabel();
  QLabel* Label() const { return FLabel; }

  TFontDesc Font() const;
  void SetFont(const TFontDesc& font);

  static TFLSet* Section() { return sSection; }
  static void DeclareSection(TFLSet* set) { sSection = set; }

 private:
  QLabel* FLabel;
  std::uint32_t FFontColor = 0;

  static inline TFLSet* sSection = nullptr;

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
};
