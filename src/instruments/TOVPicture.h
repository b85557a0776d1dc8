#pragma once

#include <QLabel>

#include <array>
#include <functional>

#include "core/TFontDesc.h"
#include "instruments/TOVElement.h"

class TFLEintrag;
struct TInstrumentKind;
class TPictureImage;

// Holds up to 10 pictures (PNG, BMP, JPG) and shows the one the value of its
// formula selects: 0 hides the instrument, 1 shows picture 1, and so on. With
// an empty formula it shows its initial picture. The view mode decides how a
// picture fits the instrument; three modes resize the instrument to the
// picture's proportions. Each picture is decoded at the size it is shown and
// shared with every other user of the file (PictureFile.h); a picture that
// cannot be shown is named with the reason in the instrument's tooltip.
class TOVPicture : public TOVElement {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 11;
  static constexpr int kMaxPictures = 10;
  static constexpr std::uint32_t kContainerColor = 0x808080;
  static constexpr std::uint32_t kLabelColor = 0x00FF00;
  enum ViewMode { kFit = 0, kStretch = 1, kFixWidth = 2, kFixHeight = 3, kOriginal = 4 };

  TOVPicture(QWidget* owner, TInstrumentHost& host);
  const TEEListing* GetListing() const override { return sListing; }

  void UpdateView() override;
  void StreamStart() override {}
  void StreamStop() override {}
  void NameChanged() override;
  void SourceChanged() override { NameChanged(); }
  void Arrange() override { PanelResize(); }
  void SetInitValue(double value) override;

  void ShowPicture(int index);
  void HideInstrument();
  bool LoadPicture(int index);
  // Places and sets up picture index for the view mode; a fitted picture is
  // placed by its proportions (those of picture when given, else its own).
  void ApplyViewMode(int index, QSize picture = {});
  void AdjustSize();
  void PanelResize();

  int Current() const { return FCurrent; }
  TPictureImage* Image(int index) const { return FImages[static_cast<std::size_t>(index - 1)]; }
  QWidget* Container() const { return FContainer; }
  QLabel* Label() const { return FLabel; }

  // Reading the mode also sets up the size row of the editor.
  std::int32_t ViewMode() const;
  void SetViewMode(std::int32_t mode);
  std::int32_t PictureCount() const;
  void SetPictureCount(std::int32_t count);
  void RebaseFileNames(const TRebase& rebase) override;
  std::string FileName(std::int32_t index) const;
  void SetFileName(std::int32_t index, const std::string& name);
  bool ShowName() const { return FShowName; }
  void SetShowName(bool show);
  bool ShowSource() const { return FShowSource; }
  void SetShowSource(bool show);
  TFontDesc Font() const;
  void SetFont(const TFontDesc& font);

  static TFLSet* Section() { return sSection; }
  static void DeclareSection(TFLSet* set) { sSection = set; }
  // Which of width and height the view mode leaves to the user; a size the
  // mode derives from the picture is shown but not editable.
  std::array<bool, 2> SizeEditable() const;

 private:
  void ShowPictureErrors();

  QLabel* FLabel;
  QWidget* FContainer;
  std::array<TPictureImage*, kMaxPictures> FImages{};
  std::array<std::string, kMaxPictures> FFileNames;
  std::int32_t FCurrent = 1;
  std::int32_t FPictureCount = 1;
  std::int32_t FViewMode = kFixWidth;
  bool FShowSource = false;
  bool FShowName = false;
  std::uint32_t FFontColor = kLabelColor;

  static inline TFLSet* sSection = nullptr;

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
  // Positions of the size row and of the file row of picture 1 in the listing.
  static constexpr std::size_t kSizeRow = 8;
  static constexpr std::size_t kFirstFileRow = 11;
};
