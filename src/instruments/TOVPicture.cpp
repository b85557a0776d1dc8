/*
 * Shows one of up to kMaxPictures image files, chosen by the input value. Each picture has its own
 * TPictureImage inside a container, only the selected one shown, with a label of name and formula
 * on top. ApplyViewMode places a picture inside the container for the view mode. AdjustSize then
 * changes the instrument's own width or height where the mode makes that follow the picture. A
 * value of 0 hides the instrument at run time, but shows picture 1 in edit mode.
 */
#include "instruments/TOVPicture.h"

#include <QStringList>

#include <cmath>

#include "core/DebugLog.h"
#include "instruments/IndexChoice.h"
#include "instruments/PictureFile.h"
#include "instruments/SharedSettings.h"
#include "instruments/TInstrumentHost.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TPictureImage.h"
#include "project/TFLEBool.h"
#include "project/TFLEEnum.h"
#include "project/TFLEFont.h"
#include "project/TFLEInteger.h"
#include "project/TFLEReal.h"
#include "project/TFLEString.h"
#include "project/TFLEintrag.h"
#include "project/TFLSet.h"
#include "propedit/TEEEAuswahlbox.h"
#include "propedit/TEEEBildDatei.h"
#include "propedit/TEEEEinfachFeld.h"
#include "propedit/TEEEFont.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEEPaarFeld.h"
#include "propedit/TEEListing.h"
#include "services/ToolkitConversions.h"

TOVPicture::TOVPicture(QWidget* owner, TInstrumentHost& host) : TOVElement(owner, host) {
  FKindCode = kKindCode;
  FTypeName = "OVPicture";
  FInputKind = kValue;
  FFileSet = sSection;
  resize(200, 200);
  // Uses the base setter, not this class's override: the override would run UpdateView and Changed
  // before the images below exist.
  TOVElement::SetInitValue(1.0);
  FInDisplayList = true;

  FContainer = new QWidget(this);
  FContainer->setGeometry(6, 6, width() - 12, height() - 12);
  FContainer->setAutoFillBackground(true);
  SetPaletteColor(FContainer, QPalette::Window, ToQColor(kContainerColor));
  for (int i = 0; i < kMaxPictures; ++i) {
    auto* image = new TPictureImage(FContainer);
    image->setGeometry(0, 0, width() - 12, height() - 12);
    // One image is made for every possible picture, all now; only the first starts visible, and
    // LoadPicture fills them later.
    image->setVisible(i == 0);
    FImages[static_cast<std::size_t>(i)] = image;
  }
  FLabel = new QLabel(FContainer);
  FLabel->setTextFormat(Qt::PlainText);
  FLabel->move(4, 2);
  FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetPaletteColor(FLabel, QPalette::WindowText, ToQColor(kLabelColor));
  FLabel->raise();
  // Re-places the container and every counted picture by the actual frame width.
  PanelResize();
}

// Picture selection by the LED's rule; 0 hides the instrument.
void TOVPicture::UpdateView() {
  // Index 0 hides; any index from 1 shows that picture and undoes a hide made at run time.
  const int i = ChoiceIndex(Input().Value, FPictureCount);
  if (i > 0) {
    ShowPicture(i);
    if (FHideInRun) {
      // Cleared before show(), so that the next 0 hides again through HideInstrument.
      FHideInRun = false;
      show();
    }
  } else {
    HideInstrument();
  }
}

void TOVPicture::ShowPicture(int index) {
  // Selecting the shown picture again does nothing, so an unchanged value on each tick causes no
  // re-placing.
  if (index == FCurrent) return;
  Image(FCurrent)->hide();
  FCurrent = index;
  // Placed for the present size before it shows: the count may have grown
  // over a picture that was out of it while the display changed size.
  ApplyViewMode(index);
  Image(index)->show();
  // Keeps the caption above the newly shown image.
  FLabel->raise();
  // In the fixed-width, fixed-height and original modes, the instrument's size follows the new
  // picture's proportions.
  AdjustSize();
}

void TOVPicture::HideInstrument() {
  // Repeated 0 values act only once; UpdateView clears the flag when a picture is chosen again.
  if (FHideInRun) return;
  FHideInRun = true;
  // In edit mode a hidden picture display stays visible with picture 1, so
  // that it can be edited.
  if (Host().EditMode())
    ShowPicture(1);
  else
    hide();
}

bool TOVPicture::LoadPicture(int index) {
  if (index < 1 || index > kMaxPictures) return false;
  TPictureImage* image = Image(index);
  const std::string& name = FFileNames[static_cast<std::size_t>(index - 1)];
  // Placed by the picture's proportions before it is decoded, so that it is
  // decoded once, at the size it is drawn.
  const TPictureStatus status = image->SetFile(name, [this, index](QSize picture) { ApplyViewMode(index, picture); });
  // A loaded picture other than the current one stays hidden until it is selected.
  if (index != FCurrent) image->hide();
  const bool loaded = status == TPictureStatus::kRead;
  if (loaded)
    DebugLog("Bild geladen");
  else if (!name.empty())
    DebugLog("TOVPicture.LoadPicture: Datei konnte nicht geladen werden:", name,
             PictureStatusText(status).toStdString());
  // Only kRead counts as loaded. The tooltip is rebuilt either way, so a failure shows there and a
  // success removes its line.
  ShowPictureErrors();
  return loaded;
}

// The tooltip names every picture of the count that is not shown, and why.
void TOVPicture::ShowPictureErrors() {
  QStringList lines;
  // Only pictures within the count are listed, and an empty file name is not an error. With no
  // failures the tooltip becomes empty.
  for (int i = 1; i <= FPictureCount; ++i) {
    const std::string& name = FFileNames[static_cast<std::size_t>(i - 1)];
    const TPictureImage* image = Image(i);
    if (name.empty() || image->HasPicture()) continue;
    lines << tr("Bild %1 (%2): %3").arg(i).arg(QString::fromStdString(name), PictureStatusText(image->Status()));
  }
  setToolTip(lines.join(QLatin1Char('\n')));
}

void TOVPicture::ApplyViewMode(int index, QSize picture) {
  // The index must lie within both kMaxPictures and the current count; anything else is logged and
  // ignored. For this reason callers loop only up to FPictureCount.
  if (index < 1 || index > kMaxPictures || index > FPictureCount) {
    DebugLog("FEHLER-aIndex außerhalb des Bereichs:", index);
    return;
  }
  TPictureImage* image = Image(index);
  const int cw = FContainer->width(), ch = FContainer->height();
  QRect place(0, 0, cw, ch);
  // An empty size means no size was passed, so the image's own picture size is used. For an image
  // without a picture it stays empty, which keeps r from dividing by zero, and the place is the
  // whole container.
  if (picture.isEmpty()) picture = image->PictureSize();
  if (FViewMode == kFit && !picture.isEmpty()) {
    const double r = static_cast<double>(picture.width()) / picture.height();
    const int fw = FFrameWidth;
    const int innerH = height() - 2 * fw;
    // Compares the picture's proportions r with the inner area's R; R is 0 while the inner height
    // is 0. Example: with container 200×100, a 100×100 picture has r = 1, below R = 2, so the
    // width stays 200 and the height becomes 200. A 400×100 picture has r = 4, so the height stays
    // 100 and the width becomes 400.
    const double R = innerH != 0 ? static_cast<double>(width() - 2 * fw) / innerH : 0.0;
    if (r > R)
      place.setWidth(static_cast<int>(std::lround(ch * r)));
    else
      place.setHeight(static_cast<int>(std::lround(cw / r)));
  }
  // The place first, then the way of drawing: the picture is decoded once,
  // for the size it is drawn at. An image without a picture is set up too, so
  // that its first file is decoded at the right size straight away.
  image->setGeometry(place);
  image->SetDrawMode(FViewMode == kFit || FViewMode == kFixWidth || FViewMode == kFixHeight, FViewMode == kStretch);
}

void TOVPicture::AdjustSize() {
  TPictureImage* image = Image(FCurrent);
  // Without a picture there are no proportions to follow.
  if (!image->HasPicture()) return;
  const QSize picture = image->PictureSize();
  const double r = static_cast<double>(picture.width()) / picture.height();
  const int fw = FFrameWidth;
  switch (FViewMode) {
    case kFixWidth: {
      // Height follows width. Example: width 216, frame 8, picture 400×300 (r ≈ 1.333): 200 /
      // 1.333 rounds to 150, so the height becomes 166.
      const int h = 2 * fw + static_cast<int>(std::lround((width() - 2 * fw) / r));
      if (h != height()) SetH(h);
      break;
    }
    case kFixHeight: {
      // Width follows height the same way: height 166, frame 8 and r ≈ 1.333 give 16 + 200 = 216.
      const int w = 2 * fw + static_cast<int>(std::lround(r * (height() - 2 * fw)));
      if (w != width()) SetW(w);
      break;
    }
    case kOriginal:
      // Makes the container, the inside of the frame, exactly the picture's size: the width
      // through resize, the height through SetH.
      if (picture != FContainer->size()) {
        resize(picture.width() + 2 * fw, height());
        SetH(picture.height() + 2 * fw);
      }
      break;
    default:
      break;
  }
}

void TOVPicture::PanelResize() {
  DebugLog("TOVPicture.PanelResize");
  const int fw = FFrameWidth;
  // The container fills the inside of the frame, clamped at 0 for a widget smaller than two frame
  // widths.
  FContainer->setGeometry(fw, fw, std::max(width() - 2 * fw, 0), std::max(height() - 2 * fw, 0));
  // Every picture of the count, not only the one shown: a picture selected
  // later shows at once at the size the display has now (a project is read
  // with its sheets hidden, so the pictures are placed before the display
  // has its size).
  for (int i = 1; i <= FPictureCount; ++i) ApplyViewMode(i);
  AdjustSize();
  Changed();
}

void TOVPicture::NameChanged() {
  std::string text;
  if (FShowName) text = FName;
  // Showing only the formula gives "=#5"; showing both gives "name=#5".
  if (FShowSource) text += "=" + FSource;
  FLabel->setText(QString::fromStdString(text));
  // Sizes the label to its text, since it sits over the pictures at a fixed point.
  FLabel->adjustSize();
}

void TOVPicture::SetInitValue(double value) {
  TOVElement::SetInitValue(value);
  UpdateView();
  Changed();
}

void TOVPicture::SetViewMode(std::int32_t mode) {
  // Modes run from kFit to kOriginal; a mode out of that range, or the current one, is ignored.
  if (mode < kFit || mode > kOriginal || mode == FViewMode) return;
  FViewMode = mode;
  // Every counted picture is placed for the new mode, not only the shown one.
  for (int i = 1; i <= FPictureCount; ++i) ApplyViewMode(i);
  AdjustSize();
  Changed();
}

std::int32_t TOVPicture::PictureCount() const { return FPictureCount; }

void TOVPicture::SetPictureCount(std::int32_t count) {
  DebugLog("SetPicQty:", count);
  // 0 or less gives 1, and more than kMaxPictures gives kMaxPictures. Pictures that newly fall
  // inside the count are placed when they are shown, in ShowPicture.
  const std::int32_t n = std::clamp(count, 1, kMaxPictures);
  if (n == FPictureCount) return;
  FPictureCount = n;
  ShowPictureErrors();
  Changed();
}

std::int32_t TOVPicture::ViewMode() const { return FViewMode; }

std::array<bool, 2> TOVPicture::SizeEditable() const {
  // Width first, then height. Fixed height and original size let AdjustSize derive the width, and
  // fixed width and original size the height, so those fields are locked in the property editor.
  return {FViewMode != kFixHeight && FViewMode != kOriginal, FViewMode != kFixWidth && FViewMode != kOriginal};
}

std::string TOVPicture::FileName(std::int32_t index) const {
  // An out-of-range index reads as an empty name.
  if (index < 1 || index > kMaxPictures) return {};
  return FFileNames[static_cast<std::size_t>(index - 1)];
}

void TOVPicture::RebaseFileNames(const TRebase& rebase) {
  for (int i = 1; i <= kMaxPictures; ++i) {
    const std::string& name = FFileNames[static_cast<std::size_t>(i - 1)];
    // Empty names stay empty. Every other name goes through SetFileName, so the picture is loaded
    // again from its new path.
    if (!name.empty()) SetFileName(i, rebase(name));
  }
}

void TOVPicture::SetFileName(std::int32_t index, const std::string& name) {
  if (index < 1 || index > kMaxPictures) return;
  FFileNames[static_cast<std::size_t>(index - 1)] = name;
  // The picture is loaded, then placed by its proportions, then the instrument is resized if the
  // mode follows the picture.
  LoadPicture(index);
  ApplyViewMode(index);
  AdjustSize();
  Changed();
}

void TOVPicture::SetShowName(bool show) {
  FShowName = show;
  NameChanged();
  Changed();
}

void TOVPicture::SetShowSource(bool show) {
  FShowSource = show;
  NameChanged();
  Changed();
}

TFontDesc TOVPicture::Font() const { return FromQFont(FLabel->font(), FFontColor); }

void TOVPicture::SetFont(const TFontDesc& desc) {
  FFontColor = desc.Color;
  FLabel->setFont(ToQFont(desc));
  SetPaletteColor(FLabel, QPalette::WindowText, ToQColor(desc.Color));
  FLabel->adjustSize();
  Changed();
}

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVPicture;

void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  AddSourceEntry(set);
  // The key "showDenom" holds ShowName.
  set.Add<TFLEBool>("showDenom", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEEnum>("viewMode", {"fit", "stretch", "fixWidth", "fixHeight", "orig"}, &T::ViewMode, &T::SetViewMode);
  AddPlaceEntries(set);
  set.Add<TFLEInteger>("picQty", &T::PictureCount, &T::SetPictureCount);
  for (int i = 1; i <= T::kMaxPictures; ++i) {
    auto& entry = set.Add<TFLEString>("picFile" + std::to_string(i), &T::FileName, &T::SetFileName);
    // Index tells the entry which picture to pass to FileName and SetFileName; entries beyond the
    // picture count are not active.
    entry.Index = i;
    entry.SetActiveFor(WithinCount(i, &T::PictureCount));
  }
  set.Add<TFLEReal>("init", &T::InitValue, &T::SetInitValue);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  AddFrameEntries(set);
  T::DeclareSection(&set);
}

void DeclareKindListing(TEEListing& l) {
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "Bildanzeige"));
  AddNameRow(l, Bind<bool>(&T::ShowName, &T::SetShowName));
  AddInputRow(l, Bind<bool>(&T::ShowSource, &T::SetShowSource));
  l.Add<TEEELinie>();
  l.Add<TEEEAuswahlbox>(QT_TRANSLATE_NOOP("TEEEintrag", "Bildmodus"),
                        std::vector<std::string>{QT_TRANSLATE_NOOP("TEEEintrag", "Einpassen"),
                                                 QT_TRANSLATE_NOOP("TEEEintrag", "Strecken"),
                                                 QT_TRANSLATE_NOOP("TEEEintrag", "Feste Breite"),
                                                 QT_TRANSLATE_NOOP("TEEEintrag", "Feste Höhe"),
                                                 QT_TRANSLATE_NOOP("TEEEintrag", "Originalgröße")},
                        Bind<std::int32_t>(&T::ViewMode, &T::SetViewMode));
  l.Add<TEEELinie>();
  // The size fields follow SizeEditable for a picture display; any other item keeps both fields
  // editable.
  AddPlaceRows(l).SetEditableFor([](const TFLObject& item) {
    const auto* picture = dynamic_cast<const T*>(&item);
    return picture != nullptr ? picture->SizeEditable() : std::array<bool, 2>{true, true};
  });
  l.Add<TEEELinie>();
  l.Add<TEEEIntFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Anzahl Bilder"),
                     Bind<std::int32_t>(&T::PictureCount, &T::SetPictureCount));
  for (int i = 1; i <= T::kMaxPictures; ++i) {
    auto& row = l.Add<TEEEBildDatei>(RowCaption(QT_TRANSLATE_NOOP("TEEEintrag", "Bilddatei (=%1)"), i),
                                     Bind<std::string>(&T::FileName, &T::SetFileName));
    row.Index = i;
    row.SetActiveFor(WithinCount(i, &T::PictureCount));
    row.setVisible(i == 1);
  }
  l.Add<TEEELinie>();
  l.Add<TEEERealFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Anfangswert"), Bind<double>(&T::InitValue, &T::SetInitValue));
  l.Add<TEEELinie>();
  l.Add<TEEEFont>(QT_TRANSLATE_NOOP("TEEEintrag", "Schriftart"), Bind<TFontDesc>(&T::Font, &T::SetFont));
  AddFrameRows(l);
  AddDescriptionRows(
      l, 220,
      QT_TRANSLATE_NOOP(
          "TEEEintrag",
          "Bildanzeige für die Formate PNG, BMP und JPG. Es können bis zu 10 Bilder hinterlegt werden. Jedem Bild ist "
          "ein Index zugeordnet über welchen es über den Eingang angewählt werden kann. Ein Eingangswert von 0 blendet "
          "das Instrument aus, ein Wert von 1 zeigt Bild 1 usw.. Zwischenwerte werden aufgerundet.\n"
          "Das Instrument ist genauso zur statischen Anzeige eines Bildes geeignet. Der Eingang bleibt in diesem Fall "
          "frei."));
  // Lays the rows out once, after all of them have been added.
  l.Relayout();
}

}  // namespace

const TInstrumentKind TOVPicture::kKind = {.KindCode = kKindCode,
                                           .SectionKey = "OVPICTURE",
                                           .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ Bildanzeige"),
                                           .Create = NewInstrument<TOVPicture>,
                                           .DeclareSection = DeclareKindSection,
                                           .ListingSlot = &sListing,
                                           .DeclareListing = DeclareKindListing};
