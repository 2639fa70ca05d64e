#pragma once
// The core keeps UTF-8 std::string; Qt wants QString.
#include <QString>
#include <string>

#include "lang/Lang.h"
#include "lang/OwnTexts.h"

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }
inline QString QPhrase(int n) { return Q(GetPhrase(n)); }
// A text of ours outside the phrase table, in the current language.
inline QString QText(EText text) { return Q(Text(text)); }
