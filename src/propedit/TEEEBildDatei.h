#pragma once

#include "propedit/TEEEDateiauswahl.h"

// A picture file: as the file row, but with an open dialog for existing
// picture files ("Bilddatei auswählen").
class TEEEBildDatei : public TEEEDateiauswahl {
  Q_OBJECT

 public:
  using TEEEDateiauswahl::TEEEDateiauswahl;

 protected:
  TPropertyEditor::TFileRequest Request() const override;
};
