#pragma once

#include <QString>

/// Splits the host's extra parameters into `gSlParams`: words parted by blanks, and phrases in double quotes.
/// Items that begin with "AND" leave the list; `text` becomes the first of them, or empty.
void ProcesarParametros(QString &text);
