// The pictures built into the program and the group box frame drawn from one
// of them: each must give exactly the pixels Qt would give from the source.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "ui/picture_data.h"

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

}  // namespace
