// The design file's format, without any window: what it keeps, how it is
// written, and what saving refuses to write.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <map>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "calc/study/study_inputs.h"
#include "ui/project/project_file.h"
#include "ui/system/command_line.h"

namespace {

using Texts = std::map<std::string, std::string>;

// Collects only a window's field names, so a test can check which fields exist while ignoring what
// they hold.
std::set<std::string> Keys(const Texts& texts) {
    std::set<std::string> keys;
    for (const auto& [key, text] : texts) keys.insert(key);
    return keys;
}

// Every field the calculations read or write, and nothing else.
TEST(ProjectFile, KeepsEveryFieldTheCalculationsUse) {
    // The initial project must already hold exactly three windows, form1 to form3, each with a
    // fixed set of fields.
    const ui::Project initial = ui::InitialProject();
    // An ASSERT is used so the test stops here before the at() calls below could throw on a
    // missing window.
    ASSERT_EQ(initial.texts.size(), 3u);
    // Comparing whole sets means a field that is added or dropped fails as well. form1 has 19
    // fields, form2 has 8 and form3 has 5.
    EXPECT_EQ(Keys(initial.texts.at("form1")),
              (std::set<std::string>{"NPX", "NPY", "L", "B", "FCK", "TIPOCAREGA", "CARGA", "TX",
                                     "SUBASE", "MENSAGEM", "DMAX", "COEFTX", "COEFL", "COEFB",
                                     "COEFP", "COEFTX2", "TOTAL", "AREAFERRO", "TXRESIST"}));
    EXPECT_EQ(Keys(initial.texts.at("form2")),
              (std::set<std::string>{"HCALC", "HADOT", "DIAMETRO", "AREABITOLA", "DISTANCIA",
                                     "DISTADOT", "N", "MENSAGEM"}));
    EXPECT_EQ(Keys(initial.texts.at("form3")),
              (std::set<std::string>{"conorc", "orcaco", "PRECON", "PREACO", "ORCTOT"}));
    // As a window is loaded: working fields named after themselves, the
    // mesh advice with its placeholder showing, the main message hidden.
    EXPECT_EQ(initial.texts.at("form1").at("COEFTX"), "COEFTX");
    // TXRESIST is the one working field of form1 that does not start as its own name: it starts
    // empty.
    EXPECT_EQ(initial.texts.at("form1").at("TXRESIST"), "");
    EXPECT_EQ(initial.texts.at("form2").at("DIAMETRO"), "DIAMETRO");
    EXPECT_EQ(initial.texts.at("form2").at("MENSAGEM"), "Label3");
    // Visibility is kept under "window.field" keys, and only these two messages have one.
    EXPECT_EQ(initial.shown,
              (std::map<std::string, bool>{{"form1.MENSAGEM", false}, {"form2.MENSAGEM", true}}));
    EXPECT_FALSE(initial.identification);
    // ProjectProblem returns an empty text when a project can be saved, so the untouched initial
    // project must itself be savable.
    EXPECT_EQ(ui::ProjectProblem(initial), "");
}

// The study window's texts as it first opens, with a floor typed.
Texts StudyTexts() {
    // Every study box starts from the initial text listed in calc::kStudyBoxes. Only the floor and
    // two other boxes are then overridden, so the study is complete and valid.
    Texts texts;
    for (const calc::StudyBoxInfo& info : calc::kStudyBoxes)
        texts[std::string(info.name)] = std::string(info.initial);
    texts["COMPX"] = "120";
    texts["COMPY"] = "60";
    // Check boxes accept only "1" or "0" (see the D80 and FCK20 cases), so "0" keeps this one
    // valid.
    texts["FCK25"] = "0";
    texts["PRECON20"] = "R$ 250";  // a text, never read as a number here
    return texts;
}

// A row applied from the study, carrying the design fields it sets. Every key is required (the
// DISTADOT case). L's "8,57" is 4 characters, within L's limit of 5, while "12,345" is refused.
Texts Applied() {
    return {{"NPX", "7"},    {"NPY", "5"},        {"L", "8,57"},
            {"B", "12"},     {"FCK", "20Mpa"},    {"SUBASE", "10.0"},
            {"HADOT", "14"}, {"DIAMETRO", "5,0"}, {"DISTADOT", "12,5"}};
}

// An identification with only the work filled in. ProjectProblem names this item "Obra", as the
// U+202E case shows.
calc::Identification Work(const std::string& work) {
    calc::Identification identification;
    identification.work = work;
    return identification;
}

// A design with a few typed fields and every identification item but the place. The aggregate
// order maps to obra, cliente, local, responsavel and crea_art in the expected file below.
ui::Project Example() {
    ui::Project project = ui::InitialProject();
    auto& main = project.texts.at("form1");
    main["NPX"] = "2";
    main["NPY"] = "3";
    main["CARGA"] = "1.234";  // a text, never read as a number here
    main["FCK"] = "20Mpa";
    // A quote, a backslash and a non-ASCII character together. The quote and backslash must be
    // escaped as \" and \\, while "m³" is written as raw UTF-8.
    project.texts.at("form3")["PRECON"] = "R$ \"250\" \\ m³";
    // Turns on the message that starts hidden, so the expected file shows both as true.
    project.shown["form1.MENSAGEM"] = true;
    project.identification =
        calc::Identification{"Galpão B", "Armazéns Sul", "", "Eng.ª Ana", "CREA-SC 123"};
    return project;
}

// The format as README documents it: keys in order, every value a text,
// accents as they are, the same bytes every time.
TEST(ProjectFile, WrittenInOneDeterministicForm) {
    // Example has neither a study nor an applied row, so both "aplicada" and "estudo" are written
    // as null.
    const QByteArray bytes = ui::ProjectFileBytes(Example());
    // Keys are written sorted and indented by four spaces, with a final newline. Upper case sorts
    // before lower case, so form3 lists ORCTOT, PREACO and PRECON before conorc and orcaco.
    // "versao" is a number, not a text.
    const QString expected = QStringLiteral(R"({
    "aplicada": null,
    "estudo": null,
    "formato": "varnelo-projeto",
    "identificacao": {
        "cliente": "Armazéns Sul",
        "crea_art": "CREA-SC 123",
        "local": "",
        "obra": "Galpão B",
        "responsavel": "Eng.ª Ana"
    },
    "janelas": {
        "form1": {
            "AREAFERRO": "AREAFERRO",
            "B": "",
            "CARGA": "1.234",
            "COEFB": "COEFB",
            "COEFL": "COEFL",
            "COEFP": "COEFP",
            "COEFTX": "COEFTX",
            "COEFTX2": "COEFTX2",
            "DMAX": "DMAX",
            "FCK": "20Mpa",
            "L": "",
            "MENSAGEM": "",
            "NPX": "2",
            "NPY": "3",
            "SUBASE": "",
            "TIPOCAREGA": "",
            "TOTAL": "TOTAL",
            "TX": "",
            "TXRESIST": ""
        },
        "form2": {
            "AREABITOLA": "AREABITOLA",
            "DIAMETRO": "DIAMETRO",
            "DISTADOT": "",
            "DISTANCIA": "",
            "HADOT": "",
            "HCALC": "",
            "MENSAGEM": "Label3",
            "N": "N"
        },
        "form3": {
            "ORCTOT": "",
            "PREACO": "",
            "PRECON": "R$ \"250\" \\ m³",
            "conorc": "",
            "orcaco": ""
        }
    },
    "mensagens_visiveis": {
        "form1.MENSAGEM": true,
        "form2.MENSAGEM": true
    },
    "programa": "VARNELO %1",
    "versao": 2
}
)")
                                 .arg(QStringLiteral(VARNELO_VERSION));
    // Both sides are compared as std::string so a failure prints both files in full.
    EXPECT_EQ(QString::fromUtf8(bytes).toStdString(), expected.toStdString());
    // Writing the same design again must give identical bytes.
    EXPECT_EQ(ui::ProjectFileBytes(Example()), bytes);

    // Without an identification, the key stays in the file with the value null.
    ui::Project unidentified = Example();
    unidentified.identification.reset();
    EXPECT_TRUE(
        QString::fromUtf8(ui::ProjectFileBytes(unidentified)).contains("\"identificacao\": null,"));
}

// Whatever a field holds within the rules, it comes back exactly.
TEST(ProjectFile, AnyTextReadsBackExactly) {
    // The fixed seed makes the 200 designs the same on every run, so a design number reported on
    // failure can be reproduced.
    std::mt19937 random(20);
    // The pieces mix digits and separators, JSON escapes, multibyte UTF-8 and a four-byte emoji
    // that needs a UTF-16 surrogate pair. They also include a no-break space and a soft hyphen,
    // which count as text and not as control characters, markup-like text and an exponent.
    const std::vector<std::string> pieces = {
        "0", "9", ",", ".", "-", " ",      "\"",  "\\",    "/",      "é",  "ç",
        "ã", "€", "😀", "{", "}", "\u00a0", "<b>", "&amp;", "\u00ad", "R$", "e+308"};
    for (int design = 0; design < 200; ++design) {
        ui::Project project = ui::InitialProject();
        for (auto& [window, texts] : project.texts) {
            for (auto& [field, text] : texts) {
                text.clear();
                // From zero to six pieces, so empty texts are generated too.
                const int length = std::uniform_int_distribution<int>(0, 6)(random);
                for (int i = 0; i < length; ++i)
                    text += pieces[std::uniform_int_distribution<std::size_t>(
                        0, pieces.size() - 1)(random)];
                // The boxes with a limit of their own keep to it.
                const std::map<std::string, int> limits = {
                    {"NPX", 2}, {"NPY", 2}, {"L", 5}, {"B", 5}};
                // Length is measured here in QString (UTF-16) units, so the emoji counts as two.
                // Any text over its limit becomes "12", which fits every limit listed.
                if (limits.contains(field) &&
                    QString::fromStdString(text).size() > limits.at(field))
                    text = "12";
            }
        }
        // Each message's visibility is set at random from the generator's low bit.
        for (auto& [message, shown] : project.shown) shown = random() % 2;
        // Half of the designs also carry an identification with a quote, a backslash, an accent
        // and an emoji.
        if (random() % 2) project.identification = Work("a\"b\\c é 😀");
        // The generated design must be savable, or the round trip below would test nothing.
        ASSERT_EQ(ui::ProjectProblem(project), "") << design;
        const QByteArray bytes = ui::ProjectFileBytes(project);
        // ParseProject returns either the Project or a QString naming the problem.
        const auto read = ui::ParseProject(bytes);
        ASSERT_TRUE(std::holds_alternative<ui::Project>(read))
            << design << ": " << std::get<QString>(read).toStdString();
        // The read design must equal the written one, and writing it again must give the same
        // bytes: the round trip holds in both directions.
        EXPECT_TRUE(std::get<ui::Project>(read) == project) << design;
        EXPECT_EQ(ui::ProjectFileBytes(std::get<ui::Project>(read)), bytes) << design;
    }
}

// Saving refuses what opening would refuse, naming what to correct.
TEST(ProjectFile, SavingNamesTheTextItCannotKeep) {
    const std::string long32k(32768, '7');
    // what labels a failure, change alters a fresh initial project, and problem is a part of the
    // expected message.
    struct Case {
        const char* what;
        void (*change)(ui::Project&);
        const char* problem;  // empty: it can be saved
    };
    // Positions in the messages count characters from 1. For example, "1\t2" has its tab at
    // position 2, and "250\r\n" has its break at position 4.
    const Case cases[] = {
        {"a box's own limit", [](ui::Project& p) { p.texts.at("form1")["NPX"] = "123"; },
         "o campo \"NUMERO DE QUADROS X\" (form1.NPX) tem 3 caracteres, e cabem nele no máximo 2."},
        {"accented letters count once", [](ui::Project& p) { p.texts.at("form1")["L"] = "ççççç"; },
         ""},
        {"a box without a limit of its own holds 32767",
         [](ui::Project& p) { p.texts.at("form1")["CARGA"] = std::string(32767, '7'); }, ""},
        {"one more", [](ui::Project& p) { p.texts.at("form1")["CARGA"] = std::string(32768, '7'); },
         "o campo \"CARREGAMENTO (TON)\" (form1.CARGA) tem 32768 caracteres, e cabem nele no "
         "máximo 32767."},
        {"a working field is named by its name",
         [](ui::Project& p) { p.texts.at("form1")["COEFTX"] = "1\t2"; },
         "o campo form1.COEFTX tem uma tabulação na posição 2; um campo não pode ter quebras de "
         "linha nem caracteres de controle."},
        {"a line break", [](ui::Project& p) { p.texts.at("form3")["PRECON"] = "250\r\n"; },
         "uma quebra de linha na posição 4"},
        {"a Unicode line separator",
         [](ui::Project& p) { p.texts.at("form2")["HADOT"] = "12\u2028"; },
         "uma quebra de linha na posição 3"},
        {"escape", [](ui::Project& p) { p.texts.at("form2")["MENSAGEM"] = "\x1b[31m"; },
         "um caractere de controle (U+001B) na posição 1"},
        {"nul", [](ui::Project& p) { p.texts.at("form2")["N"] = std::string("1\0", 2); },
         "(U+0000)"},
        {"delete", [](ui::Project& p) { p.texts.at("form2")["N"] = "\x7f"; }, "(U+007F)"},
        {"a direction override",
         [](ui::Project& p) { p.identification = Work("Obra \u202egpj.exe"); },
         "o item \"Obra\" da identificação tem um caractere de controle (U+202E) na posição 6"},
        {"the identification's own limit",
         [](ui::Project& p) {
             // Resetting to a default identification leaves the registration as the only filled
             // item, reported as "CREA / ART".
             p.identification = calc::Identification{};
             p.identification->registration = std::string(32768, 'x');
         },
         "o item \"CREA / ART\" da identificação tem 32768 caracteres"},
        {"a study box missing",
         [](ui::Project& p) {
             // A complete study is set first, so the erased key is the only fault.
             p.study = StudyTexts();
             p.study->erase("COMPY");
         },
         "falta a chave \"COMPY\" em \"estudo\"."},
        {"a box the study does not have",
         [](ui::Project& p) {
             // The study's keys must be exactly the boxes it has, so an extra key is refused as
             // not part of the format.
             p.study = StudyTexts();
             (*p.study)["LADO"] = "3";
         },
         "a chave \"LADO\" em \"estudo\" não faz parte do formato."},
        {"a check box neither ticked nor not",
         [](ui::Project& p) {
             // A check box holds only "1" or "0": "sim" is refused, and so is an empty text in the
             // next case.
             p.study = StudyTexts();
             (*p.study)["D80"] = "sim";
         },
         "o campo \"8,0\" do estudo (estudo.D80) é uma caixa de marcar: deveria ter \"1\" "
         "(marcada) ou \"0\" (desmarcada)."},
        {"an empty check box",
         [](ui::Project& p) {
             p.study = StudyTexts();
             (*p.study)["FCK20"] = "";
         },
         "(estudo.FCK20) é uma caixa de marcar"},
        {"a study box with a direction override",
         [](ui::Project& p) {
             // "9" is character 1, so the override is at position 2.
             p.study = StudyTexts();
             (*p.study)["PRECOKG"] = "9\u202e";
         },
         "o campo \"Aço (R$/kg)\" do estudo (estudo.PRECOKG) tem um caractere de controle "
         "(U+202E) na posição 2"},
        {"a study box holds 32767",
         [](ui::Project& p) {
             // Study boxes share the 32767 bound: this length passes and 32768 is refused in the
             // next case.
             p.study = StudyTexts();
             (*p.study)["COMPX"] = std::string(32767, '1');
         },
         ""},
        {"one more in a study box",
         [](ui::Project& p) {
             p.study = StudyTexts();
             (*p.study)["COMPX"] = std::string(32768, '1');
         },
         "(estudo.COMPX) tem 32768 caracteres, e cabem nele no máximo 32767."},
        {"a row applied without the study", [](ui::Project& p) { p.applied = Applied(); },
         "há uma alternativa aplicada (\"aplicada\") sem o estudo (\"estudo\")."},
        {"a row applied without its spacing",
         [](ui::Project& p) {
             // The applied row is accepted only alongside a study, so the study is set first and
             // the missing key is the only fault.
             p.study = StudyTexts();
             p.applied = Applied();
             p.applied->erase("DISTADOT");
         },
         "falta a chave \"DISTADOT\" em \"aplicada\"."},
        {"an applied side longer than its box",
         [](ui::Project& p) {
             // With the study and the full row in place, "12,345" is 6 characters against L's
             // limit of 5.
             p.study = StudyTexts();
             p.applied = Applied();
             (*p.applied)["L"] = "12,345";
         },
         "o texto \"L\" da alternativa aplicada tem 6 caracteres, e cabem nele no máximo 5."},
        {"an applied thickness with a line break",
         [](ui::Project& p) {
             // "14\n" has its line break at position 3.
             p.study = StudyTexts();
             p.applied = Applied();
             (*p.applied)["HADOT"] = "14\n";
         },
         "o texto \"HADOT\" da alternativa aplicada tem uma quebra de linha na posição 3"},
        {"soft hyphens and no-break spaces are text",
         [](ui::Project& p) { p.identification = Work("Gal\u00adpão\u00a0B"); }, ""},
        {"all within their limits, yet over 1 MB",
         [](ui::Project& p) {
             // Three bytes each: a text of more characters may take less room.
             std::string wide;
             // 32000 euro signs are 32000 characters, under 32767, yet 96000 bytes. Every field
             // named with more than one letter, apart from NPX and NPY, gets this text, so
             // together they pass 1 MB.
             for (int i = 0; i < 32000; ++i) wide += "€";
             for (auto& [window, texts] : p.texts)
                 for (auto& [field, text] : texts)
                     if (field.size() > 1 && field != "NPX" && field != "NPY") text = wide;
             // N gets 32767 characters of one byte each: more characters than any other field, but
             // fewer bytes.
             p.texts.at("form2")["N"] = std::string(32767, 'c');
             // ORCTOT gets one sign more, 96003 bytes, so it is the field that takes the most room
             // and the one the message must name.
             p.texts.at("form3")["ORCTOT"] = wide + "€";
         },
         "o projeto passaria de 1 MB, mais do que um projeto do VARNELO pode ter. Encurte o "
         "texto que ocupa mais espaço: o campo \"ORÇAMENTO TOTAL\" (form3.ORCTOT)."},
    };
    // Each case starts from a fresh initial project, so faults never carry over between cases.
    for (const Case& c : cases) {
        ui::Project project = ui::InitialProject();
        c.change(project);
        const QString problem = ui::ProjectProblem(project);
        // A case with no expected problem only has to be savable; it is not read back.
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "") << c.what;
            continue;
        }
        // contains() lets a case give just the distinctive part of the message.
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem)))
            << c.what << ": " << problem.toStdString();
        // Opening a file written anyway refuses it for the same reason.
        const auto read = ui::ParseProject(ui::ProjectFileBytes(project));
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.what;
        EXPECT_EQ(std::get<QString>(read), problem) << c.what;
    }
}

// The study's inputs and the row it applied come back exactly, in a file of
// the second version, as every file is now written.
TEST(ProjectFile, KeepsTheStudyAndTheRowItApplied) {
    // A design holding the typed fields, a study and an applied row all at once.
    ui::Project project = Example();
    project.study = StudyTexts();
    project.applied = Applied();
    ASSERT_EQ(ui::ProjectProblem(project), "");
    const QByteArray bytes = ui::ProjectFileBytes(project);
    const QString text = QString::fromUtf8(bytes);
    // "aplicada" sorts first among the top-level keys, and "B" first among the row's keys, so the
    // file begins this way.
    EXPECT_TRUE(text.startsWith("{\n    \"aplicada\": {\n        \"B\": \"12\",\n"))
        << bytes.toStdString();
    // Study boxes are written as text, as their values are given, including the unticked "0" and
    // the "R$ 250" price.
    EXPECT_TRUE(text.contains("    \"estudo\": {\n        \"COMPX\": \"120\",\n"));
    EXPECT_TRUE(text.contains("\"FCK25\": \"0\",\n"));
    EXPECT_TRUE(text.contains("\"PRECON20\": \"R$ 250\",\n"));
    // Every file is written as the second version.
    EXPECT_TRUE(text.endsWith("\"versao\": 2\n}\n"));
    const auto read = ui::ParseProject(bytes);
    ASSERT_TRUE(std::holds_alternative<ui::Project>(read)) << std::get<QString>(read).toStdString();
    EXPECT_TRUE(std::get<ui::Project>(read) == project);
    EXPECT_EQ(ui::ProjectFileBytes(std::get<ui::Project>(read)), bytes);

    // Opened and never applied: the row stays null.
    project.applied.reset();
    const auto unapplied = ui::ParseProject(ui::ProjectFileBytes(project));
    ASSERT_TRUE(std::holds_alternative<ui::Project>(unapplied));
    EXPECT_TRUE(std::get<ui::Project>(unapplied) == project);
}

// A file written before the study opens as it did, the study window never
// opened; saved again it is a file of the second version.
TEST(ProjectFile, AFirstVersionFileOpensWithoutAStudy) {
    // A first-version file is imitated by removing both null keys and changing the version to 1.
    QByteArray bytes = ui::ProjectFileBytes(Example());
    // The count must be exactly 1, so the replace removes just this pair of lines.
    ASSERT_EQ(bytes.count("    \"aplicada\": null,\n    \"estudo\": null,\n"), 1);
    bytes.replace("    \"aplicada\": null,\n    \"estudo\": null,\n", "");
    bytes.replace("\"versao\": 2", "\"versao\": 1");
    // Reading the old file must give Example back, and writing it again must give the version 2
    // bytes.
    const auto read = ui::ParseProject(bytes);
    ASSERT_TRUE(std::holds_alternative<ui::Project>(read)) << std::get<QString>(read).toStdString();
    EXPECT_TRUE(std::get<ui::Project>(read) == Example());
    EXPECT_EQ(ui::ProjectFileBytes(std::get<ui::Project>(read)), ui::ProjectFileBytes(Example()));
}

// A study kept before "Piso do projeto" was opens with the box ticked when
// its floor reads as the design's NPX × L by NPY × B, unticked otherwise;
// saved again, the file keeps the box and is still of the second version.
TEST(ProjectFile, AStudyWithoutTheDesignsFloorBoxOpensTickedOnlyOnTheDesignsFloor) {
    // The design's four floor fields, the study's floor, and the check-box text expected after
    // opening.
    struct Case {
        const char *npx, *l, *npy, *b, *compx, *compy;
        const char* ticked;
    };
    // For example, 2 × 5 = 10 by 3 × 4 = 12 is ticked, while "12,01" against 12 is not. In the
    // second row, 7 × 8,57 = 59,99 and 5 × 12 = 60, so "60,00" and "6E1" both read as 60 and are
    // ticked.
    const Case cases[] = {
        {"2", "5", "3", "4", "10", "12", "1"},
        {"7", "8,57", "5", "12", "59,99", "60,00", "1"},  // the same numbers
        {"7", "8,57", "5", "12", "59,99", "6E1", "1"},
        {"2", "5", "3", "4", "10", "12,01", "0"},
        {"2", "5", "3", "4", "120", "60", "0"},
        {"", "5", "3", "4", "", "12", "0"},  // no floor to follow
    };
    for (const Case& c : cases) {
        // Failures are labelled with the case's floor.
        SCOPED_TRACE(std::string(c.compx) + " × " + c.compy);
        ui::Project project = Example();
        auto& main = project.texts.at("form1");
        main["NPX"] = c.npx;
        main["L"] = c.l;
        main["NPY"] = c.npy;
        main["B"] = c.b;
        project.study = StudyTexts();
        (*project.study)["COMPX"] = c.compx;
        (*project.study)["COMPY"] = c.compy;
        // The written study must contain PISOPROJETO as "1" exactly once. Removing that line makes
        // it a study kept before the box existed.
        QByteArray bytes = ui::ProjectFileBytes(project);
        ASSERT_EQ(bytes.count("        \"PISOPROJETO\": \"1\",\n"), 1);
        bytes.replace("        \"PISOPROJETO\": \"1\",\n", "");
        const auto read = ui::ParseProject(bytes);
        ASSERT_TRUE(std::holds_alternative<ui::Project>(read))
            << std::get<QString>(read).toStdString();
        const ui::Project opened = std::get<ui::Project>(read);
        // The opened file has a study, and the box is filled in from the floor comparison.
        EXPECT_EQ(opened.study->at("PISOPROJETO"), c.ticked);
        (*project.study)["PISOPROJETO"] = c.ticked;
        EXPECT_TRUE(opened == project);
        // Saved again, the file is still of the second version.
        EXPECT_TRUE(QString::fromUtf8(ui::ProjectFileBytes(opened)).endsWith("\"versao\": 2\n}\n"));
    }
}

// A U+FEFF is a character like any other, wherever it stands in a text,
// even first: Qt's UTF-8 decoding and its JSON reader take one there for a
// byte-order mark and drop it.
TEST(ProjectFile, EveryFeffComesBack) {
    // The mark is placed at the start of a text, as a whole text of two marks, in the middle of a
    // text, and at the start of an identification item.
    const std::string mark = "\ufeff";
    ui::Project project = ui::InitialProject();
    project.texts.at("form1")["CARGA"] = mark + "6";
    project.texts.at("form1")["FCK"] = mark + mark;
    project.texts.at("form3")["PRECON"] = "2" + mark + "50";
    project.identification = Work(mark + "Galpão B");
    const QByteArray bytes = ui::ProjectFileBytes(project);
    EXPECT_TRUE(bytes.contains(R"("CARGA": "\ufeff6")")) << bytes.toStdString();
    const auto read = ui::ParseProject(bytes);
    ASSERT_TRUE(std::holds_alternative<ui::Project>(read)) << std::get<QString>(read).toStdString();
    EXPECT_TRUE(std::get<ui::Project>(read) == project);

    // As another program may write it: the character itself, and a
    // byte-order mark before the whole file, which is no text's.
    QByteArray raw = "\xEF\xBB\xBF" + bytes;
    // Every escape becomes the raw three bytes. Only the mark before the opening brace may then be
    // dropped; the ones inside texts must be kept.
    raw.replace("\\ufeff", "\xEF\xBB\xBF");
    const auto rawRead = ui::ParseProject(raw);
    ASSERT_TRUE(std::holds_alternative<ui::Project>(rawRead))
        << std::get<QString>(rawRead).toStdString();
    EXPECT_TRUE(std::get<ui::Project>(rawRead) == project);
}

// What strict JSON allows opens, whatever its form; what it does not is
// named, at the line where it is.
TEST(ProjectFile, StrictJsonIsAllThatIsRead) {
    // ParseJson returns a QJsonDocument when the input is read, or a QString giving the line and
    // the problem.
    const struct {
        const char* json;
        const char* problem;  // empty: read
    } cases[] = {
        {R"({"a": "\" \\ \/ \b \f \n \r \t \u00e9 \ud83d\ude00", "b": [-0, 0.5, 1E+2, 2e-3, true, false, null, {}, []]})",
         ""},
        {"\t{\r\n\"a\" :\n[ ] }\n ", ""},
        {R"({"a": {"k": 1}, "b": {"k": 1}})", ""},  // each object its own keys
        {R"({"a": 01})", "(linha 1: era esperado \",\" ou \"}\")"},
        {R"({"a": 1.})", "número inválido"},
        {R"({"a": .5})", "era esperado um valor"},
        {R"({"a": +1})", "era esperado um valor"},
        {R"({"a": 1e})", "número inválido"},
        {R"({"a": nul})", "era esperado um valor"},
        {R"({"a": 'x'})", "era esperado um valor"},
        {R"({a: 1})", "era esperada uma chave entre aspas"},
        {R"([1, 2,])", "era esperado um valor"},
        {R"({"a" 1})", "era esperado \":\" depois da chave"},
        {"{\n\n\"a\": \"x", "(linha 3: um texto não termina"},
        {"{\"a\": 1", "era esperado \",\" ou \"}\""},
        {"", "o conteúdo termina antes do fim do JSON"},
        {"{\"a\": \"\\", "um texto não termina"},
        {"{\"a\": \"\\\n\"}", "a sequência de escape \"\\\" não existe em JSON"},
        {"{\"a\": \"\\é\"}", "a sequência de escape \"\\é\" não existe em JSON"},
        {R"({"a": "\uD800\uD800"})", "\"\\uD800\" é metade de um par UTF-16"},
        {R"({"a": "\ud83d\u00"})", "sem quatro algarismos hexadecimais"},
        {"{\"a\": \"\xf4\x90\x80\x80\"}", "não são UTF-8 válido"},  // above U+10FFFF
        {"{\"a\": \"\xe9\"}", "não são UTF-8 válido"},              // Latin-1
        {"{\"a\": \"\x7f\"}", ""},                                  // DEL needs no escape
        {"{\n\"a\": {\"b\": 1,\n\"b\": 2}}", "(linha 3: a chave \"b\" aparece duas vezes"},
        {"{\"\": 1, \"\": 2}", "a chave \"\" aparece duas vezes"},
        {"{\"a\": 1} x", "há mais conteúdo depois do fim do JSON"},
    };
    for (const auto& c : cases) {
        const auto read = ui::ParseJson(QByteArray(c.json));
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(std::holds_alternative<QJsonDocument>(read))
                << c.json << ": " << std::get<QString>(read).toStdString();
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.json;
        EXPECT_TRUE(std::get<QString>(read).contains(QString::fromUtf8(c.problem)))
            << c.json << ": " << std::get<QString>(read).toStdString();
    }
}

// Argument 0, the program, is skipped. Qt options are skipped together with their value when they
// take one, whether it is given separately or after "=". When an option's value is missing, the
// value "nosuchplugin" is consumed, or "--" is given, the result changes accordingly: "--" makes
// the next argument the design even if it starts with a dash. An unknown dash option is skipped.
TEST(CommandLine, TheDesignIsTheFirstArgumentThatIsNotQtsOwn) {
    const struct {
        QStringList arguments;
        QString design;
    } cases[] = {
        {{"varnelo"}, ""},
        {{"varnelo", "/obras/p1.varnelo"}, "/obras/p1.varnelo"},
        {{"varnelo", "p1.varnelo", "p2.varnelo"}, "p1.varnelo"},
        {{"varnelo", "-platform", "offscreen", "galpão b.varnelo"}, "galpão b.varnelo"},
        {{"varnelo", "--style", "Windows", "-reverse", "p1.varnelo"}, "p1.varnelo"},
        {{"varnelo", "-style=Windows", "p1.varnelo"}, "p1.varnelo"},
        {{"varnelo", "-platform", "nosuchplugin"}, ""},
        {{"varnelo", "-qwindowtitle"}, ""},
        {{"varnelo", "--", "-p1.varnelo"}, "-p1.varnelo"},
        {{"varnelo", "-unknown", "p1.varnelo"}, "p1.varnelo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::DesignToOpen(c.arguments), c.design) << c.arguments.join(' ').toStdString();
}

#ifndef Q_OS_WIN
// A name is any bytes on Linux: each comes back to the system as given.
TEST(CommandLine, ANameThatIsNoUtf8KeepsItsBytes) {
    // File names given as raw bytes: valid UTF-8, Latin-1, bytes that are no UTF-8 at all, a cut
    // sequence, a surrogate's encoding, and a mix of these.
    const std::string names[] = {
        "/obras/galpão b.varnelo",
        "/obras/galp\xe3o.varnelo",                     // Latin-1
        "/obras/\xff\xfe\x80.varnelo",                  // no UTF-8 at all
        "/obras/\xc3",                                  // a character cut short
        "/obras/\xed\xa0\x80\xf0\x90\x80\x80.varnelo",  // a surrogate's bytes, then U+10000
        "/obras/\xc3\xa9\xe9\xc3\xa9",                  // é, Latin-1 é, é
    };
    for (const std::string& name : names) {
        std::string program = "varnelo";
        std::string argument = name;
        // argv is built from mutable buffers, as main receives it.
        char* argv[] = {program.data(), argument.data()};
        const QString design = ui::DesignToOpen(ui::ProgramArguments(2, argv));
        // On these systems native() is the path's bytes, which must equal the argument exactly.
        EXPECT_EQ(ui::SystemPath(design).native(), name);
        // What is UTF-8 reads as it is.
        EXPECT_TRUE(design.startsWith("/obras/")) << name;
    }
    // A character whose second half is in the range bytes travel in.
    EXPECT_EQ(ui::SystemPath(QString::fromUtf8("\xf0\x90\x82\x80")).native(), "\xf0\x90\x82\x80");
}
#endif

}  // namespace
