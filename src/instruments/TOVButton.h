#pragma once

#include <QPushButton>

#include "core/TFontDesc.h"
#include "instruments/TOVElement.h"

struct TInstrumentKind;

// Output instrument: sends the number 1 to its output channel when clicked.
// In the on/off mode a press of the mouse sends 1 and the release 0, so the
// device sees how long the button is held. If the button loses the pointer or
// the focus while held (a message box opens, the window is deactivated), the
// release never comes: the 0 is sent then, so the device is not left on.
class TOVButton : public TOVElement {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 8;
  static constexpr std::uint32_t kBackColor = 0x707070;

  TOVButton(QWidget* owner, TInstrumentHost& host);
  const TEEListing* GetListing() const override { return sListing; }

  void StreamStart() override {}
  void StreamStop() override {}
  void NameChanged() override { UpdateCaption(); }
  void SourceChanged() override { NameChanged(); }
  void Arrange() override;

  void UpdateCaption();
  QPushButton* Button() const { return FButton; }

  bool ShowDenom() const { return FShowDenom; }
  void SetShowDenom(bool show);
  bool ShowSource() const { return FShowSource; }
  void SetShowSource(bool show);
  bool DoubleNotify() const { return FDoubleNotify; }
  void SetDoubleNotify(bool on);
  TFontDesc Font() const;
  void SetFont(const TFontDesc& font);

  static TFLSet* Section() { return sSection; }
  static void DeclareSection(TFLSet* set) { sSection = set; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void B1MouseClick();
  void B1MouseDown();
  void B1MouseUp();
  // The release that will not come: sends the 0 of a held on/off button.
  void ReleaseLost();

  QPushButton* FButton;
  bool FShowSource = false;
  bool FShowDenom = false;
  bool FDoubleNotify = false;
  // On/off mode: the press sent its 1 and no release has followed yet.
  bool FHeldOn = false;
  std::uint32_t FFontColor = 0;

  static inline TFLSet* sSection = nullptr;

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
};
