#pragma once

#include <QPointer>
#include <QScrollArea>

#include <string>
#include <utility>
#include <vector>

#include "project/TFLAccessor.h"

class TEEEintrag;
class TPropertyEditor;

// Binds a getter and a setter of an editable class into a stored pair for
// values of type V; the owner class is taken from the member pointers, or
// named for callables: Bind<std::uint32_t, TSheet>([](const TSheet& s) {...}, ...).
template <class V, class Owner = void, class G, class S>
TFLAccessor<V> Bind(G get, S set) {
  return MakeAccessor<V, TFLOwnerOf<Owner, G, S>>(std::move(get), std::move(set));
}

// A pair that only reads (a row that shows a property it never writes).
template <class V, class Owner, class G>
TFLAccessor<V> BindGetter(G get) {
  TFLAccessor<V> accessor = MakeAccessor<V, Owner>(std::move(get), [](Owner&, const V&) {});
  accessor.Set = nullptr;
  return accessor;
}

// One kind's vertical stack of rows on a scroll box of its own, in the
// editor that made it. Rows are appended in display order; each takes its
// place at NextRowTop.
class TEEListing {
 public:
  static constexpr int kPanelColor = 0xF0F0F0;

  explicit TEEListing(TPropertyEditor& editor);
  ~TEEListing();
  TEEListing(const TEEListing&) = delete;
  TEEListing& operator=(const TEEListing&) = delete;

  // Creates a row of the given kind on this listing with the kind's
  // constructor arguments (captions, then accessors).
  template <class Row, class... Args>
  Row& Add(Args&&... args) {
    auto* row = new Row(*this, std::forward<Args>(args)...);
    return *row;
  }

  TPropertyEditor& Editor() const noexcept { return FEditor; }
  const std::vector<TEEEintrag*>& Rows() const { return FRows; }
  QScrollArea* Panel() const { return FPanel; }
  QWidget* Content() const { return FContent; }
  int NextRowTop() const { return FNextRowTop; }

  // Called by the row base: places the row and advances NextRowTop.
  void Append(TEEEintrag* row, int height);
  // Stacks the visible rows from the top without gaps.
  void Relayout() const;
  // Loads every row from the item.
  void LoadAll(const TFLObject& item) const;

 private:
  TPropertyEditor& FEditor;
  QPointer<QScrollArea> FPanel;
  QWidget* FContent;
  std::vector<TEEEintrag*> FRows;
  int FNextRowTop = 0;
};
