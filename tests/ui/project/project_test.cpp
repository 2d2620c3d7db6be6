// Design files in the running program: saved and opened by real keys and
// clicks, reopened exactly, refused whole, the titles, and the question
// before unsaved changes are lost.
#include "ui/project/project_fixture.h"

namespace {

using namespace project_test;

// Saved, opened in a fresh run and saved again, every design comes back
// exactly: every field, the visibilities, the identification, the windows
// never loaded, the same file and the same memorial.
TEST_F(ProjectRoundTrip, EveryDesignComesBackExactly) {
    // Numbers the saved files p1, p2 and so on, one per design, so no design is saved over
    // another's file.
    int count = 0;
    for (const TypedDesign& design : Designs()) {
        SCOPED_TRACE(design.what.toStdString());
        // Each design starts from a fresh run, so nothing typed for the design before it is
        // carried into this one.
        restart();
        drive(design);
        // The identification is set on the document directly, not typed, and is part of what is
        // saved.
        if (design.identification) document().SetIdentification(*design.identification);
        const QString path = inFolder(QStringLiteral("p%1.varnelo").arg(++count));
        std::map<Window, bool> loaded;
        // Records which of these windows existed before saving. The pointer from form() turns into
        // true when the window was created, and it is checked after reopening.
        for (Window window : {Window::Mesh, Window::Budget}) loaded[window] = form(window);
        // The bytes the program would write for this design: what the saved file must hold
        // exactly.
        const QByteArray designed = ui::ProjectFileBytes(document().Current());

        // The design has no file yet, so saving by keys must ask for a name through the save
        // dialog, which is answered with `path`.
        const Seen saved = saveWithKeys(path);
        ASSERT_EQ(saved.dialogs, QStringList({ui::kProjectSaveDialogName}));
        const QByteArray file = FileBytes(path);
        // Compared as std::string so that a failure prints both contents in readable form.
        ASSERT_EQ(file.toStdString(), designed.toStdString());
        EXPECT_FALSE(document().modified());
        // The memorial as it stands after saving, to be compared with the one the reopened design
        // produces.
        const QStringList written = MemorialText(memorial());

        // A second fresh run, so the design can come back only from the file.
        restart();
        // A fresh run has nothing unsaved, so opening shows the open dialog and no question before
        // it.
        const Seen opened = openWithKeys(path);
        ASSERT_EQ(opened.dialogs, QStringList({ui::kProjectOpenDialogName}));
        // Serialising what was opened must give back the very bytes of the file, so reading and
        // writing lose nothing.
        EXPECT_EQ(ui::ProjectFileBytes(document().Current()).toStdString(), file.toStdString());
        EXPECT_FALSE(document().modified());
        // The document keeps the absolute form of the path, whatever form was typed into the
        // dialog.
        EXPECT_EQ(document().path(), QFileInfo(path).absoluteFilePath());
        // A window that held only what it is loaded with was not loaded for it.
        for (Window window : {Window::Mesh, Window::Budget}) {
            if (!loaded[window]) {
                EXPECT_EQ(form(window), nullptr) << calc::WindowName(window);
            }
        }
        // Whatever windows the file brings, the main window is shown after opening.
        EXPECT_TRUE(form(Window::Main)->isVisible());
        EXPECT_EQ(MemorialText(memorial()), written);

        // Saved again under the same name: no dialog, the same bytes.
        ASSERT_TRUE(QFile::remove(path));
        // The file is removed first, so the second save has to write it anew. The document now has
        // a path, so saving asks nothing, and the empty argument supplies no answer to any dialog.
        EXPECT_TRUE(saveWithKeys({}).dialogs.isEmpty());
        EXPECT_EQ(FileBytes(path).toStdString(), file.toStdString());
    }
}

// Every reason a file is refused, each on a design being worked on: the
// message names the file and the problem, and nothing on screen changes.
TEST_F(ProjectTest, DamagedFileIsRefusedWholeAndTheScreenStaysAsItWas) {
    // A design that is valid in every respect. Each case below changes one thing in its file, so
    // the refusal can only come from that change.
    ui::Project sound = ui::InitialProject();
    // These values give replaced() strings that occur exactly once in the file: "\"NPX\": \"2\","
    // and "\"250\"" (the PRECON value).
    sound.texts["form1"]["NPX"] = "2";
    sound.texts["form2"]["HADOT"] = "12";
    sound.texts["form3"]["PRECON"] = "250";
    // A study is present, so the file carries "estudo" for the cases that damage it or remove it.
    sound.study.emplace();
    for (const calc::StudyBoxInfo& info : calc::kStudyBoxes)
        (*sound.study)[std::string(info.name)] = std::string(info.initial);
    (*sound.study)["COMPX"] = "120";
    // The sound file as a JSON object, the starting point for every edited() case.
    const QJsonObject base = QJsonDocument::fromJson(ui::ProjectFileBytes(sound)).object();
    // A sound file with one change; `value` undefined removes the key.
    const auto edited = [&base](const QStringList& where, const QJsonValue& value) {
        // A std::function lets the lambda call itself. Each level receives its object by value,
        // changes one key and returns the result, which the level above stores again. For
        // {"janelas", "form2", "XYZ"}, depth 2 sets XYZ, and the rebuilt form2 is then stored in
        // janelas and janelas in the root.
        std::function<QJsonObject(QJsonObject, qsizetype)> edit = [&](QJsonObject object,
                                                                      qsizetype depth) {
            const QString& key = where[depth];
            // At the last name in `where` the key is set or removed; above it, the walk goes one
            // level deeper.
            if (depth + 1 == where.size()) {
                if (value.isUndefined())
                    object.remove(key);
                else
                    object[key] = value;
            } else {
                // A missing or non-object value becomes an empty object through toObject(), so a
                // path may run through keys the file does not have.
                object[key] = edit(object[key].toObject(), depth + 1);
            }
            return object;
        };
        // The edited object is serialised anew, so these cases differ from the sound file in the
        // changed key and in nothing else the program checks.
        return QJsonDocument(edit(base, 0)).toJson();
    };
    // The exact bytes the program writes. replaced() works on these bytes, so its patterns follow
    // that formatting, such as "\"versao\": 2".
    const QByteArray valid = ui::ProjectFileBytes(sound);
    QByteArray large = valid;
    // Adds kLargestProjectFile spaces after the first byte. The content stays the same JSON, and
    // only its size exceeds the limit, by the length of the sound file.
    large.insert(1, QByteArray(ui::kLargestProjectFile, ' '));
    QByteArray badUtf8 = valid;
    // Used by two cases with different expected phrases, so the message must contain both the
    // general one and the specific one.
    badUtf8.replace("\"250\"", "\"2\xff\xfe\"");
    // The sound file with `from` replaced by `to`, once.
    const auto replaced = [&valid](const char* from, const char* to) {
        // Fails the case unless `from` occurs exactly once. Otherwise the replacement could change
        // several places, or none, and the refusal would not come from the intended change.
        EXPECT_EQ(valid.count(from), 1) << from;
        // A copy is replaced, since QByteArray::replace changes its object and `valid` is const.
        return QByteArray(valid).replace(from, to);
    };

    // A key or a name from the file is quoted by its first 60 characters.
    const auto cut = [](char letter, int length) {
        // Builds the expected quotation: for cut('t', 100), a quote mark, 60 t's, "…\" (", then
        // the count as calc::GroupedCount(100) formats it and " caracteres)".
        return "\"" + std::string(60, letter) + "…\" (" + calc::GroupedCount(length) +
               " caracteres)";
    };
    // The million-character key is added at the top level by edited(), so it is refused as a key
    // that is not part of the format, quoted in short.
    const std::string millionKey = "a chave " + cut('k', 1'000'000) + " no arquivo não faz parte";
    const std::string twiceKey = "a chave " + cut('t', 100) + " aparece duas vezes";
    const std::string longWindow = "o VARNELO não tem a janela " + cut('w', 100);
    const std::string longField = "a janela form2 não tem o campo " + cut('f', 100) + ".";
    // One entry with a 100-character key. Inserting two of these after the first byte gives the
    // same long key twice in the root object, each with its trailing comma.
    const QByteArray twice = "\"" + QByteArray(100, 't') + "\": 1, ";

    struct Case {
        const char* what;
        // A case whose file cannot be made, such as an unreadable file for the administrator or a
        // pipe the system refuses, is skipped rather than failed.
        std::function<bool(const QString& path)> make;  // false: cannot be made here
        // Only a part of the message needs to match, so each case names just the phrase that tells
        // its problem apart.
        const char* problem;
    };
    // Turns fixed content into a `make` that writes it to the path it is given.
    const auto bytes = [](const QByteArray& content) {
        return [content](const QString& path) { return WriteBytes(path, content); };
    };
    // The order matters: each case gets the next number as its file name, even when it is skipped.
    // inFolder("5.varnelo") below is the fifth case, which is "larger than 1 MB" where the pipe
    // case exists and "not JSON" on Windows.
    const Case cases[] = {
        {"missing", [](const QString&) { return true; }, "o arquivo não existe."},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); },
         "o caminho indicado é uma pasta, não um arquivo."},
        {"no permission",
         [&valid](const QString& path) {
             // Nothing is unreadable to the administrator.
             return WriteBytes(path, valid) && QFile::setPermissions(path, {}) &&
                    !QFileInfo(path).isReadable();
         },
         "sem permissão para ler o arquivo."},
#ifndef Q_OS_WIN
        {"a pipe, which would never end",
         [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "o caminho indicado não é um arquivo comum."},
#endif
        {"larger than 1 MB", bytes(large), "grande demais para ser um projeto do VARNELO"},
        {"not JSON", bytes(valid.left(valid.size() / 2)), "não é JSON válido"},
        {"not UTF-8", bytes(badUtf8), "não é JSON válido"},
        {"not UTF-8, named", bytes(badUtf8), "um texto tem bytes que não são UTF-8 válido"},
        {"an overlong UTF-8 form", bytes(replaced("\"250\"", "\"2\xc0\xaf\"")),
         "não são UTF-8 válido"},
        {"a surrogate in UTF-8", bytes(replaced("\"250\"", "\"\xed\xa0\x80\"")),
         "não são UTF-8 válido"},
        {"an escape JSON does not have", bytes(replaced("\"250\"", "\"10\\0\"")),
         "a sequência de escape \"\\0\" não existe em JSON"},
        {"a backslash before a letter", bytes(replaced("\"250\"", "\"CONCEN\\RADA\"")),
         "a sequência de escape \"\\R\" não existe em JSON"},
        {"a raw control character", bytes(replaced("\"250\"", "\"25\x01\"")),
         "um texto tem um caractere de controle (U+0001) sem escape"},
        {"a raw tab", bytes(replaced("\"250\"", "\"25\t\"")), "(U+0009) sem escape"},
        {"a lone high surrogate", bytes(replaced("\"250\"", "\"\\ud800\"")),
         "o escape \"\\uD800\" é metade de um par UTF-16"},
        {"a lone low surrogate", bytes(replaced("\"250\"", "\"\\udc00\"")),
         "o escape \"\\uDC00\" é metade de um par UTF-16"},
        {"a high surrogate with no low one after it",
         bytes(replaced("\"250\"", "\"\\ud83d\\u0041\"")), "\"\\uD83D\" é metade"},
        {"a short \\u escape", bytes(replaced("\"250\"", "\"\\u25\"")),
         "sem quatro algarismos hexadecimais"},
        {"a field given twice",
         bytes(replaced("\"NPX\": \"2\",", "\"NPX\": \"2\", \"NPX\": \"99\",")),
         "a chave \"NPX\" aparece duas vezes no mesmo objeto"},
        {"a field given twice, once escaped",
         bytes(replaced("\"NPX\": \"2\",", "\"NPX\": \"2\", \"NP\\u0058\": \"99\",")),
         "a chave \"NPX\" aparece duas vezes"},
        {"the version given twice",
         bytes(replaced("\"formato\": \"varnelo-projeto\",",
                        "\"versao\": 1, \"formato\": \"varnelo-projeto\",")),
         "a chave \"versao\" aparece duas vezes"},
        {"the format given twice",
         bytes(replaced("\"identificacao\"", "\"formato\": \"planilha\", \"identificacao\"")),
         "a chave \"formato\" aparece duas vezes"},
        {"a comma too many", bytes(replaced("\"TXRESIST\": \"\"", "\"TXRESIST\": \"\",")),
         "era esperada uma chave entre aspas"},
        {"more after the end", bytes(valid + "{}"), "há mais conteúdo depois do fim do JSON"},
        {"a long key given twice", bytes(QByteArray(valid).insert(1, twice + twice)),
         twiceKey.c_str()},
        {"a key a million characters long", bytes(edited({QString(1'000'000, u'k')}, true)),
         millionKey.c_str()},
        {"a window of a long name", bytes(edited({"janelas", QString(100, u'w')}, QJsonObject())),
         longWindow.c_str()},
        {"a field of a long name", bytes(edited({"janelas", "form2", QString(100, u'f')}, "1")),
         longField.c_str()},
        {"nested without end", bytes(QByteArray(100000, '[')), "uns dentro dos outros demais"},
        // One level deeper than any value may lie, empty or not.
        {"an empty list nested too deep", bytes(QByteArray(513, '[') + QByteArray(513, ']')),
         "uns dentro dos outros demais"},
        {"an empty object nested too deep",
         bytes(QByteArray("{\"a\":").repeated(512) + "{}" + QByteArray(512, '}')),
         "uns dentro dos outros demais"},
        {"a value nested as deep as it may be",
         bytes(QByteArray(512, '[') + "1" + QByteArray(512, ']')), "não é um projeto do VARNELO"},
        {"a number beyond any double", bytes(replaced("\"versao\": 2", "\"versao\": 1e400")),
         "um número grande demais"},
        {"empty", bytes({}), "não é JSON válido"},
        {"JSON of something else", bytes("[1, 2, 3]"), "não é um projeto do VARNELO"},
        {"another format", bytes(edited({"formato"}, "planilha")), "não é um projeto do VARNELO"},
        {"a newer version", bytes(edited({"versao"}, 3)),
         "feito por uma versão mais nova do VARNELO"},
        {"a version that is no number", bytes(edited({"versao"}, "1")), "versão do formato"},
        {"a broken version", bytes(edited({"versao"}, 1.5)), "versão do formato"},
        {"a version beyond any integer", bytes(edited({"versao"}, 1e19)),
         "feito por uma versão mais nova do VARNELO (formato 1e+19;"},
        {"the largest version",
         bytes(replaced("\"versao\": 2", "\"versao\": 1.7976931348623157e308")),
         "(formato 1.7976931348623157e+308;"},
        {"a hugely negative version", bytes(edited({"versao"}, -1e300)), "versão do formato"},
        {"a version below one", bytes(edited({"versao"}, 0)), "versão do formato"},
        {"no windows", bytes(edited({"janelas"}, QJsonValue::Undefined)),
         "falta a chave \"janelas\" no arquivo"},
        {"a key of no format", bytes(edited({"extra"}, true)),
         "a chave \"extra\" no arquivo não faz parte do formato"},
        {"a program that is no text", bytes(edited({"programa"}, 1)), "\"programa\""},
        {"a window missing", bytes(edited({"janelas", "form3"}, QJsonValue::Undefined)),
         "falta a janela form3"},
        {"a window the program does not have", bytes(edited({"janelas", "form4"}, QJsonObject())),
         "o VARNELO não tem a janela \"form4\""},
        {"a window that is no object", bytes(edited({"janelas", "form2"}, "x")),
         "a janela \"form2\" deveria ser um objeto"},
        {"a field missing", bytes(edited({"janelas", "form1", "CARGA"}, QJsonValue::Undefined)),
         "falta o campo form1.CARGA"},
        {"a field the window does not have", bytes(edited({"janelas", "form2", "XYZ"}, "1")),
         "a janela form2 não tem o campo \"XYZ\""},
        {"a number instead of a text", bytes(edited({"janelas", "form1", "NPX"}, 2)),
         "o valor de form1.NPX não é um texto"},
        {"null instead of a text", bytes(edited({"janelas", "form3", "ORCTOT"}, QJsonValue())),
         "o valor de form3.ORCTOT não é um texto"},
        {"longer than its box", bytes(edited({"janelas", "form1", "NPX"}, "123")),
         "(form1.NPX) tem 3 caracteres, e cabem nele no máximo 2"},
        {"longer than any box", bytes(edited({"janelas", "form1", "CARGA"}, QString(32768, '6'))),
         "(form1.CARGA) tem 32768 caracteres, e cabem nele no máximo 32767"},
        {"a line break", bytes(edited({"janelas", "form2", "HADOT"}, "12\n")),
         "(form2.HADOT) tem uma quebra de linha na posição 3"},
        {"a control character", bytes(edited({"janelas", "form2", "N"}, "\x1b")),
         "o campo form2.N tem um caractere de controle (U+001B)"},
        {"a visibility that is no boolean",
         bytes(edited({"mensagens_visiveis", "form1.MENSAGEM"}, "sim")), "true ou false"},
        {"a visibility missing",
         bytes(edited({"mensagens_visiveis", "form2.MENSAGEM"}, QJsonValue::Undefined)),
         "falta a chave \"form2.MENSAGEM\" em \"mensagens_visiveis\""},
        {"an identification that is a text", bytes(edited({"identificacao"}, "Galpão")),
         "\"identificacao\" deveria ser um objeto ou null"},
        {"an identification item missing",
         bytes(edited({"identificacao"}, QJsonObject{{"obra", "Galpão"}})),
         "falta a chave \"cliente\" na identificação"},
        {"an identification item that is no text",
         bytes(edited({"identificacao"}, QJsonObject{{"obra", 3},
                                                     {"cliente", ""},
                                                     {"local", ""},
                                                     {"responsavel", ""},
                                                     {"crea_art", ""}})),
         "o item \"Obra\" da identificação não é um texto"},
        {"an identification item with a control character",
         bytes(edited({"identificacao"}, QJsonObject{{"obra", "Galpão\u202e"},
                                                     {"cliente", ""},
                                                     {"local", ""},
                                                     {"responsavel", ""},
                                                     {"crea_art", ""}})),
         "o item \"Obra\" da identificação tem um caractere de controle (U+202E)"},
        {"a study that is a text", bytes(edited({"estudo"}, "COMPX=120")),
         "\"estudo\" deveria ser um objeto ou null"},
        {"a study box missing", bytes(edited({"estudo", "LADOMAX"}, QJsonValue::Undefined)),
         "falta a chave \"LADOMAX\" em \"estudo\""},
        {"a box the study does not have", bytes(edited({"estudo", "PRECOACO"}, "9")),
         "a chave \"PRECOACO\" em \"estudo\" não faz parte do formato"},
        {"a study box that is a number", bytes(edited({"estudo", "COMPX"}, 120)),
         "o valor de \"COMPX\" em \"estudo\" não é um texto"},
        {"a check box that is a boolean", bytes(edited({"estudo", "SUB75"}, true)),
         "o valor de \"SUB75\" em \"estudo\" não é um texto"},
        {"a check box neither \"0\" nor \"1\"", bytes(edited({"estudo", "D42"}, "2")),
         "(estudo.D42) é uma caixa de marcar"},
        {"a study box with a control character", bytes(edited({"estudo", "LADOMIN"}, "2\x07")),
         "(estudo.LADOMIN) tem um caractere de controle (U+0007) na posição 2"},
        {"a study box too long", bytes(edited({"estudo", "COMPY"}, QString(32768, '6'))),
         "(estudo.COMPY) tem 32768 caracteres"},
        {"a study missing from a second-version file",
         bytes(edited({"estudo"}, QJsonValue::Undefined)), "falta a chave \"estudo\" no arquivo"},
        {"a study in a first-version file", bytes(edited({"versao"}, 1)),
         "a chave \"aplicada\" no arquivo não faz parte do formato"},
        {"an applied row that is a list", bytes(edited({"aplicada"}, QJsonArray{"7", "5"})),
         "\"aplicada\" deveria ser um objeto ou null"},
        {"an applied row without its texts", bytes(edited({"aplicada", "NPX"}, "7")),
         "falta a chave \"NPY\" em \"aplicada\""},
#ifndef Q_OS_WIN
        {"links in a loop",
         [](const QString&
                path) { return QFile::link(path + ".b", path) && QFile::link(path, path + ".b"); },
         "o caminho passa por links simbólicos que apontam uns para os outros em ciclo."},
        {"a name longer than the system allows",
         [](const QString& path) { return QFile::link(QString(300, u'n'), path); },
         "o caminho é mais longo do que o sistema permite"},
#endif
    };

    // A design being worked on, with unsaved changes: a refusal must not
    // even ask about them.
    dimension();
    // A change makes the design modified. Every refusal must leave both the screen and that flag
    // as they are.
    type(Window::Mesh, "HADOT", "12");
    const QStringList before = screen();
    ASSERT_TRUE(document().modified());
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The number is taken before make() runs, so a skipped case still uses its number, and
        // later file names stay the same on every system.
        const QString path = inFolder(QStringLiteral("%1.varnelo").arg(++made));
        if (!c.make(path)) continue;
        // OpenProjectFile is called directly, with no open dialog, so the refusal should be the
        // only dialog shown.
        const Seen seen =
            answering([&] { ui::OpenProjectFile(windows(), *form(Window::Main), path); });
        EXPECT_EQ(seen.dialogs, QStringList({"ProjectNotOpened"}));
        // The message names the file in native separators before the reason, and ends by saying
        // the screen was not changed.
        EXPECT_TRUE(seen.message.startsWith("Não foi possível abrir o projeto.\n\nArquivo: " +
                                            QDir::toNativeSeparators(path) + "\nMotivo: "))
            << seen.message.toStdString();
        EXPECT_TRUE(seen.message.endsWith("\n\nO projeto na tela não foi alterado."));
        EXPECT_TRUE(seen.message.contains(QString::fromUtf8(c.problem)))
            << seen.message.toStdString();
        EXPECT_EQ(screen(), before);
        EXPECT_TRUE(document().modified());
        // The path stays empty: the design was never saved, and a refused open must not give it
        // the path of the refused file.
        EXPECT_TRUE(document().path().isEmpty());
        // Restores permissions, above all for the "no permission" case, so that its file can be
        // removed afterwards.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // The same through ABRIR: only the message.
    const Seen seen =
        answering([this] { click(Window::Main, "Command4"); }, {inFolder("5.varnelo")});
    // Through the button, the open dialog is answered with the fifth case's file, and the refusal
    // follows it. Nothing asks about the unsaved change in between.
    EXPECT_EQ(seen.dialogs, QStringList({ui::kProjectOpenDialogName, "ProjectNotOpened"}));
    EXPECT_EQ(screen(), before);
}

}  // namespace
