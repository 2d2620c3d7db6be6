/*
 * Picks the design file out of the program's arguments. It passes over the program's name, each
 * option, and the value that one of Qt's value-taking options carries. A lone "--" makes the next
 * argument the path whatever it looks like.
 */
#include "ui/system/command_line.h"

namespace ui {

namespace {

// Qt's options that take the next argument as their value.
bool TakesAValue(QString option) {
    // Qt reads "--platform" as "-platform".
    if (option.startsWith(QStringLiteral("--"))) option.remove(0, 1);
    // Built on the first call; the entries have one dash, since a leading double dash was cut
    // above.
    static const QStringList options = {
        QStringLiteral("-platform"),
        QStringLiteral("-platformpluginpath"),
        QStringLiteral("-platformtheme"),
        QStringLiteral("-plugin"),
        QStringLiteral("-qwindowgeometry"),
        QStringLiteral("-qwindowicon"),
        QStringLiteral("-qwindowtitle"),
        QStringLiteral("-session"),
        QStringLiteral("-style"),
        QStringLiteral("-stylesheet"),
        QStringLiteral("-display"),
        QStringLiteral("-geometry"),
        QStringLiteral("-name"),
        QStringLiteral("-title"),
        QStringLiteral("-visual"),
        QStringLiteral("-ncols"),
    };
    return options.contains(option);
}

}  // namespace

QString DesignToOpen(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--"))
            return i + 1 < arguments.size() ? arguments[i + 1] : QString();
        if (!argument.startsWith(u'-')) return argument;
        // For ["varnelo", "--style", "fusion", "plan.vrn"], i skips "fusion" and "plan.vrn" is
        // returned.
        if (TakesAValue(argument)) ++i;
    }
    return {};
}

}  // namespace ui
