// A field's text as Qt holds it: every character, even a U+FEFF that begins
// the text (pasted from a file saved with a byte-order mark), which
// QString::fromUtf8 and fromStdString drop.
#pragma once

#include <QString>
#include <QStringDecoder>
#include <string_view>

namespace ui {

inline QString ExactText(std::string_view utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace ui
