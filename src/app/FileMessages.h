#pragma once

#include <QString>

#include <cstddef>

#include "app/TRecovery.h"
#include "project/TFLTextFile.h"

class QWidget;

// The texts and questions of the project commands.

// A file name in quotes of the user's language („…“ in German).
QString Quoted(const QString& name);
// Why a project file cannot be read, in the user's words.
QString ReadFailureText(TFLTextFile::TReadFailure failure);
// "1 Zeile wurde" / "N Zeilen wurden", for the note on lines passed over.
QString LinesText(std::size_t count);

// The question for one recovery file ("Ungespeicherte Änderungen"): restore
// (the default button), discard, or neither (the question closed).
enum class TRecoveryAnswer { Restore, Discard, Later };
TRecoveryAnswer AskRecovery(QWidget* parent, const TRecovery::TLeftover& leftover);
