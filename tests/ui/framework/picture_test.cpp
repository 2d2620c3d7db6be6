// The pictures built into the program and the program's style: each must give
// exactly the pixels Qt would give from the source, or from the style sheet
// that says what a flat box looks like.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "ui/framework/picture_data.h"
#include "ui/framework/style.h"

namespace {

TEST(BuiltInPictures, HoldThePixelsOfTheirSources) {
    const struct {
        const char* name;
        const ui::PictureData& data;
        QString source;
    } rows[] = {
        {"background", ui::kBackground, VARNELO_SOURCE_DIR "/resources/background.jpg"},
        {"icon 48", ui::kIcon48, VARNELO_SOURCE_DIR "/resources/icons/varnelo-48.png"},
        {"icon 256", ui::kIcon256, VARNELO_SOURCE_DIR "/resources/icons/varnelo-256.png"},
        {"group box frame", ui::kGroupBoxFrame,
         ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"},
    };
    for (const auto& row : rows) {
        const QImage source(row.source);
        ASSERT_FALSE(source.isNull()) << row.name;
        const auto format = QImage::Format_ARGB32_Premultiplied;
        EXPECT_EQ(row.data.image().convertToFormat(format), source.convertToFormat(format))
            << row.name;
    }
}

// The program's style draws a group box frame as Fusion draws it, with a
// title and without one.
TEST(ProgramStyle, DrawsGroupBoxesAsFusion) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QString& title : {QStringLiteral("DIMENSOES (M)"), QString()}) {
        QGroupBox box(title);
        box.resize(240, 120);
        QImage ours(box.size(), QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::white);
        box.render(&ours);
        box.setStyle(fusion.get());
        QImage theirs(box.size(), QImage::Format_ARGB32_Premultiplied);
        theirs.fill(Qt::white);
        box.render(&theirs);
        EXPECT_EQ(ours, theirs) << "title: " << title.toStdString();
    }
}

QImage Render(QWidget& widget) {
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// A flat box is a one-pixel border in the window text colour around its fill,
// its text two pixels in from the sides, whether it takes input or not.
TEST(ProgramStyle, DrawsFlatBoxesAsTheirStyleSheet) {
    const struct {
        QColor background;  // invalid: the base colour
        bool enabled;
        const char* text;
    } rows[] = {
        {QColor(), true, "12,5"},
        {QColor(), false, "1.654,00"},
        {QColor(255, 255, 128), true, "R$ 16.005,00"},
        {QApplication::palette().color(QPalette::ToolTipBase), false, "15"},
        {QColor(), true, "1234567890123456789012345678901234567890"},
    };
    for (const auto& row : rows) {
        QLineEdit flat(row.text), sheet(row.text);
        for (QLineEdit* box : {&flat, &sheet}) {
            box->resize(120, 25);
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            box->setEnabled(row.enabled);
        }
        ui::Style::MakeFlat(&flat, row.background);
        sheet.setStyleSheet(
            QStringLiteral("QLineEdit { border: 1px solid palette(window-text); padding: 0 2px; "
                           "background: %1; }")
                .arg(row.background.isValid() ? row.background.name()
                                              : QStringLiteral("palette(base)")));
        EXPECT_EQ(Render(flat), Render(sheet)) << row.text;
    }
}

}  // namespace
