/*
 * Reads and writes design files. ProjectFileBytes turns a Project into indented JSON through
 * JsonBytes. ParseProject runs ParseJson (a strict check, then Qt's reader), checks the root's
 * format, version and keys, and fills a Project through TextsOf, ShownOf, IdentificationOf and
 * TextsUnder. It then derives the design floor for older studies and runs ProjectProblem, the same
 * check a design must pass to be saved. ReadProjectFile checks the path's kind and size before
 * parsing. Every problem is one Portuguese sentence naming the first fault found, and reading
 * stops there.
 */
#include "ui/project/project_file.h"

#include <QJsonObject>
#include <QJsonParseError>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "calc/failure.h"
#include "calc/numbers.h"
#include "calc/report_annex.h"
#include "calc/study/study_inputs.h"
#include "ui/framework/window_manager.h"
#include "ui/project/strict_json.h"
#include "ui/system/atomic_file.h"
#include "ui/system/command_line.h"
#include "ui/system/file_read.h"

namespace ui {

namespace {

// 2 added the study's inputs and the row it applied.
constexpr int kVersion = 2;
// A file of version 1 must not have the "estudo" or "aplicada" keys. One of a later version must
// have both, even if each is null.
constexpr int kVersionWithoutStudy = 1;
const QString kFormat = QStringLiteral("varnelo-projeto");

const QString kFormatKey = QStringLiteral("formato");
const QString kVersionKey = QStringLiteral("versao");
const QString kProgramKey = QStringLiteral("programa");
const QString kWindowsKey = QStringLiteral("janelas");
const QString kShownKey = QStringLiteral("mensagens_visiveis");
const QString kIdentificationKey = QStringLiteral("identificacao");
const QString kStudyKey = QStringLiteral("estudo");
const QString kAppliedKey = QStringLiteral("aplicada");

// Each identification item under its key in the file.
struct Item {
    // The key this item has in the file's "identificacao" object; kItems pairs each key with the
    // shared item of the same index.
    const char* key;
    // The shared item gives the label used in messages and the member pointer that reads or writes
    // the item's text in a calc::Identification.
    const calc::IdentificationItem& common;
};

constexpr std::array<Item, calc::kIdentificationItems.size()> kItems{{
    {"obra", calc::kIdentificationItems[0]},
    {"cliente", calc::kIdentificationItems[1]},
    {"local", calc::kIdentificationItems[2]},
    {"responsavel", calc::kIdentificationItems[3]},
    {"crea_art", calc::kIdentificationItems[4]},
}};

// Every character, even a U+FEFF that begins the text: QString::fromUtf8
// drops that one as a byte-order mark.
QString Utf8(const std::string& text) {
    // With ConvertInitialBom a leading U+FEFF stays in the text. A field typed as U+FEFF followed
    // by "abc" is therefore checked and written as four characters, not three.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// As a byte is named to the user: by its line.
qsizetype LineAt(const QByteArray& bytes, qsizetype offset) {
    return QByteArrayView(bytes).first(std::min(offset, bytes.size())).count('\n') + 1;
}

QString NotJson(const QByteArray& bytes, qsizetype offset, const QString& problem) {
    return QStringLiteral(
               "o arquivo não é um projeto do VARNELO: o seu conteúdo não é JSON válido "
               "(linha %1: %2).")
        .arg(LineAt(bytes, offset))
        .arg(problem);
}

// A key or a name as a message quotes it: one read from a file may be a page long.
QString Key(const QString& key) {
    return QString::fromStdString(calc::QuotedText(key.toStdString()));
}
QString Short(const QString& text) {
    return QString::fromStdString(calc::ShortText(text.toStdString()));
}

// Joins a window and a field as the file nests them, such as "form1.NPX", for messages about
// missing fields.
QString Qualified(const std::string& window, const std::string& field) {
    return Utf8(window + "." + field);
}

// A field as a user finds it: by the caption it is reported under, and by
// the name the file gives it.
QString Described(calc::Window window, const Control& field) {
    const QString name = QStringLiteral("%1.%2").arg(QString::fromLatin1(calc::WindowName(window)),
                                                     QString::fromUtf8(field.name));
    // A field with no caption reads as `o campo form1.NPX`; one with a caption reads as `o campo
    // "caption" (form1.NPX)`.
    if (!field.shownAs) return QStringLiteral("o campo %1").arg(name);
    return QStringLiteral("o campo \"%1\" (%2)").arg(QString::fromUtf8(field.shownAs), name);
}

QString ControlCharacterName(QChar c) {
    // Tabs and the line breaks are named in words. Any other character is named by its code, four
    // upper-case hex digits, so 0x1B reads as "U+001B".
    switch (c.unicode()) {
        case u'\t':
            return QStringLiteral("uma tabulação");
        case u'\n':
        case u'\r':
        case u'\v':
        case u'\f':
        case 0x85:
        case 0x2028:
        case 0x2029:
            return QStringLiteral("uma quebra de linha");
        default:
            return QStringLiteral("um caractere de controle (U+%1)")
                .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
    }
}

// Why `text` cannot be kept as `what`, or empty.
QString TextProblem(const QString& what, const std::string& utf8, int limit) {
    // Length is counted in UTF-16 units after decoding. It is checked before control characters,
    // so a text that is both too long and holds a tab is reported for its length.
    const QString text = Utf8(utf8);
    if (text.size() > limit) {
        return QStringLiteral("%1 tem %2 caracteres, e cabem nele no máximo %3.")
            .arg(what)
            .arg(text.size())
            .arg(limit);
    }
    // The position in the message is one-based: a control character at index 0 is reported at
    // "posição 1".
    if (const qsizetype at = ControlCharacterAt(text); at >= 0) {
        return QStringLiteral(
                   "%1 tem %2 na posição %3; um campo não pode ter quebras de linha nem "
                   "caracteres de controle.")
            .arg(what, ControlCharacterName(text[at]))
            .arg(at + 1);
    }
    return {};
}

QString WindowProblem(calc::Window window, const std::map<std::string, std::string>& texts) {
    const std::string name = calc::WindowName(window);
    // Three passes in a fixed order: missing fields first, then unknown ones, then each field's
    // text. The first pass lets the third use texts.at without throwing.
    const std::vector<const Control*> fields = WindowManager::FieldsOf(window);
    for (const Control* field : fields)
        if (!texts.contains(field->name))
            return QStringLiteral("falta o campo %1.").arg(Qualified(name, field->name));
    for (const auto& [field, text] : texts) {
        bool known = false;
        // Scans every field of the window, so each key in the file costs one pass over the
        // window's fields.
        for (const Control* c : fields) known = known || field == c->name;
        if (!known) {
            return QStringLiteral("a janela %1 não tem o campo %2.")
                .arg(Utf8(name), Key(Utf8(field)));
        }
    }
    for (const Control* field : fields) {
        const QString problem =
            TextProblem(Described(window, *field), texts.at(field->name), FieldLimit(*field));
        if (!problem.isEmpty()) return problem;
    }
    return {};
}

QString NotAProject() { return QStringLiteral("o arquivo não é um projeto do VARNELO."); }

QString WrongKind(const QString& where, const char* expected) {
    return QStringLiteral("%1 deveria ser %2.").arg(where, QString::fromUtf8(expected));
}

// Each of `known` is a key of `object`, and nothing else is; `where` is
// where the object is ("na identificação").
QString KeysProblem(const QJsonObject& object, const QStringList& known, const QString& where) {
    // Missing keys are reported before unknown ones, and among missing keys the one earliest in
    // `known` is named first.
    for (const QString& key : known)
        if (!object.contains(key))
            return QStringLiteral("falta a chave %1 %2.").arg(Key(key), where);
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!known.contains(it.key()))
            return QStringLiteral("a chave %1 %2 não faz parte do formato.")
                .arg(Key(it.key()), where);
    return {};
}

QString TextsOf(const QJsonObject& windows, Project& project) {
    for (auto window = windows.begin(); window != windows.end(); ++window) {
        if (!window->isObject())
            return WrongKind(QStringLiteral("a janela %1").arg(Key(window.key())), "um objeto");
        // operator[] creates the window's entry here even for an unknown window name. Unknown
        // windows and fields pass this step and are refused later by ProjectProblem.
        auto& texts = project.texts[window.key().toStdString()];
        const QJsonObject fields = window->toObject();
        for (auto field = fields.begin(); field != fields.end(); ++field) {
            if (!field->isString()) {
                return QStringLiteral("o valor de %1.%2 não é um texto (escreva-o entre aspas).")
                    .arg(Short(window.key()), Short(field.key()));
            }
            texts[field.key().toStdString()] = field->toString().toStdString();
        }
    }
    return {};
}

QString ShownOf(const QJsonObject& shown, Project& project) {
    QStringList known;
    // The keys required are exactly those of ProjectMessages, such as "form1.MENSAGEM", and each
    // value must be a JSON boolean.
    for (const calc::FieldRef& message : ProjectMessages()) known << Utf8(ShownKey(message));
    if (QString problem = KeysProblem(shown, known, QStringLiteral("em ") + Key(kShownKey));
        !problem.isEmpty())
        return problem;
    for (const QString& key : known) {
        const QJsonValue value = shown.value(key);
        if (!value.isBool())
            return WrongKind(QStringLiteral("o valor de %1").arg(Key(key)), "true ou false");
        project.shown[key.toStdString()] = value.toBool();
    }
    return {};
}

QString IdentificationOf(const QJsonValue& value, Project& project) {
    // Null means no identification was ever confirmed, and project.identification stays empty.
    if (value.isNull()) return {};
    const QString where = QStringLiteral("na identificação");
    if (!value.isObject()) return WrongKind(Key(kIdentificationKey), "um objeto ou null");
    const QJsonObject items = value.toObject();
    QStringList known;
    for (const Item& item : kItems) known << QString::fromLatin1(item.key);
    if (QString problem = KeysProblem(items, known, where); !problem.isEmpty()) return problem;
    calc::Identification identification;
    for (const Item& item : kItems) {
        const QJsonValue text = items.value(QString::fromLatin1(item.key));
        if (!text.isString()) {
            return QStringLiteral("o item \"%1\" da identificação não é um texto.")
                .arg(QString::fromUtf8(item.common.label));
        }
        // Writes through the item's member pointer, so each of the five file keys fills its own
        // member of calc::Identification.
        identification.*item.common.value = text.toString().toStdString();
    }
    project.identification = identification;
    return {};
}

// Used for names and captions from the program's tables. A std::string argument still picks the
// overload above, since it binds with no conversion, so typed texts keep a leading U+FEFF.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList StudyBoxNames() {
    QStringList names;
    for (const calc::StudyBoxInfo& info : calc::kStudyBoxes) names << Utf8(info.name);
    return names;
}

QStringList AppliedNames() {
    QStringList names;
    for (const calc::FieldRef& field : calc::kAppliedRowFields) names << Utf8(field.name);
    return names;
}

// An object of texts under `key` of the root, or null; its keys are
// checked with the rest of the design.
QString TextsUnder(const QJsonValue& value, const QString& key,
                   std::optional<std::map<std::string, std::string>>& texts) {
    // Null leaves `texts` empty. Absent happens only in a version 1 file, since later versions
    // require both keys.
    if (value.isNull() || value.isUndefined()) return {};
    if (!value.isObject()) return WrongKind(Key(key), "um objeto ou null");
    const QJsonObject object = value.toObject();
    // Emplaced before the loop, so an empty object gives an empty map rather than none;
    // StudyProblem then reports its missing boxes.
    texts.emplace();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it->isString())
            return QStringLiteral("o valor de %1 em %2 não é um texto (escreva-o entre aspas).")
                .arg(Key(it.key()), Key(key));
        (*texts)[it.key().toStdString()] = it->toString().toStdString();
    }
    return {};
}

QString KnownKeysProblem(const std::map<std::string, std::string>& texts, const QStringList& known,
                         const QString& key) {
    // Puts the map's keys into a throwaway object only to reuse KeysProblem and its messages; the
    // values are ignored.
    QJsonObject keys;
    for (const auto& [name, text] : texts) keys.insert(Utf8(name), true);
    return KeysProblem(keys, known, QStringLiteral("em ") + Key(key));
}

QString StudyProblem(const std::map<std::string, std::string>& study) {
    if (QString problem = KnownKeysProblem(study, StudyBoxNames(), kStudyKey); !problem.isEmpty())
        return problem;
    for (const calc::StudyBoxInfo& info : calc::kStudyBoxes) {
        const std::string& text = study.at(std::string(info.name));
        const QString what = QStringLiteral("o campo \"%1\" do estudo (estudo.%2)")
                                 .arg(Utf8(info.caption), Utf8(info.name));
        // A check box holds only calc::kTicked or calc::kUnticked, written in the file as "1" or
        // "0"; any other text, even an empty one, is refused before its length is checked.
        if (info.checkBox && text != calc::kTicked && text != calc::kUnticked) {
            return QStringLiteral(
                       "%1 é uma caixa de marcar: deveria ter \"1\" (marcada) ou \"0\" "
                       "(desmarcada).")
                .arg(what);
        }
        // Every box, check box or not, is held to the same length limit, kLongestFieldText.
        if (QString problem = TextProblem(what, text, kLongestFieldText); !problem.isEmpty())
            return problem;
    }
    return {};
}

// A study kept before PISOPROJETO was: its floor follows the design's when
// it is the design's floor.
void KeepDesignFloorOf(Project& project) {
    // Does nothing when there is no study, or when the study already has the box, whatever its
    // text.
    const std::string name(calc::Info(calc::StudyBox::DesignFloor).name);
    if (!project.study || project.study->contains(name)) return;
    // A missing main window or field gives an empty text rather than throwing. The window checks
    // run only later, in ProjectProblem.
    const auto text = [&project](const char* field) {
        const auto window = project.texts.find(calc::WindowName(calc::Window::Main));
        if (window == project.texts.end()) return std::string();
        const auto found = window->second.find(field);
        return found == window->second.end() ? std::string() : found->second;
    };
    calc::StudyDesignTexts floor;
    floor.platesX = text("NPX");
    floor.platesY = text("NPY");
    floor.length = text("L");
    floor.width = text("B");
    // The box is ticked only when calc::IsDesignFloor finds the study's floor the same as the one
    // built from the main window's NPX, NPY, L and B.
    const bool design = calc::IsDesignFloor(calc::StudyTextsNamed(*project.study), floor);
    (*project.study)[name] = std::string(design ? calc::kTicked : calc::kUnticked);
}

QString AppliedProblem(const std::map<std::string, std::string>& applied) {
    if (QString problem = KnownKeysProblem(applied, AppliedNames(), kAppliedKey);
        !problem.isEmpty())
        return problem;
    for (const calc::FieldRef& ref : calc::kAppliedRowFields) {
        // Finds the control that shares the applied field's name to get its limit. A name that
        // matches no control in its window has its text left unchecked.
        for (const Control* field : WindowManager::FieldsOf(ref.window)) {
            if (field->name != ref.name) continue;
            const QString what =
                QStringLiteral("o texto %1 da alternativa aplicada").arg(Key(Utf8(ref.name)));
            if (QString problem =
                    TextProblem(what, applied.at(std::string(ref.name)), FieldLimit(*field));
                !problem.isEmpty())
                return problem;
        }
    }
    return {};
}

QString VersionProblem(const QJsonValue& version) {
    // A value that is not a number reads as -1 and fails the first test. So do 0 and 1.5. A number
    // like 3 passes this test and is then reported as made by a newer program.
    const double number = version.toDouble(-1);
    if (!version.isDouble() || number < 1 || number != std::floor(number))
        return QStringLiteral("a versão do formato (%1) não é válida.").arg(Key(kVersionKey));
    if (number > kVersion) {
        return QStringLiteral(
                   "o projeto foi feito por uma versão mais nova do VARNELO (formato %1; esta "
                   "versão lê até o formato %2). Atualize o VARNELO para abri-lo.")
            .arg(QString::number(number, 'g', 17))  // 1e+19 fits no integer
            .arg(kVersion);
    }
    return {};
}

QString ItemDescribed(const Item& item) {
    return QStringLiteral("o item \"%1\" da identificação")
        .arg(QString::fromUtf8(item.common.label));
}

// Every text within its limit, yet together too large: the one taking the
// most room in the file is named, the first to shorten.
QString TooLargeToSave(const Project& project) {
    QString largest;
    std::size_t bytes = 0;
    const auto consider = [&](const QString& what, const std::string& text) {
        // The first text considered always wins while `largest` is empty, even at zero bytes. On
        // equal sizes the earlier one is kept. Sizes are the raw UTF-8 bytes of each text, not its
        // escaped form in the file.
        if (largest.isEmpty() || text.size() > bytes) {
            largest = what;
            bytes = text.size();
        }
    };
    // Window fields come first, then identification items, then study boxes. The applied row's
    // texts are not weighed.
    for (calc::Window window : ProjectWindows())
        for (const Control* field : WindowManager::FieldsOf(window))
            consider(Described(window, *field),
                     project.texts.at(calc::WindowName(window)).at(field->name));
    if (project.identification)
        for (const Item& item : kItems)
            consider(ItemDescribed(item), (*project.identification).*item.common.value);
    if (project.study)
        for (const auto& [box, text] : *project.study)
            consider(QStringLiteral("o campo estudo.%1").arg(Utf8(box)), text);
    return QStringLiteral(
               "o projeto passaria de 1 MB, mais do que um projeto do VARNELO pode ter. Encurte "
               "o texto que ocupa mais espaço: %1.")
        .arg(largest);
}

QString TooLarge() {
    return QStringLiteral(
        "o arquivo é grande demais para ser um projeto do VARNELO (tem mais de 1 MB).");
}

}  // namespace

const std::vector<calc::Window>& ProjectWindows() {
    // The order here is the order in which ProjectProblem checks windows, so it decides which
    // window's problem is reported first.
    static const std::vector<calc::Window> windows = {calc::Window::Main, calc::Window::Mesh,
                                                      calc::Window::Budget};
    return windows;
}

const std::vector<calc::FieldRef>& ProjectMessages() {
    static const std::vector<calc::FieldRef> messages = {{calc::Window::Main, "MENSAGEM"},
                                                         {calc::Window::Mesh, "MENSAGEM"}};
    return messages;
}

Project InitialProject() {
    // Each window field gets its design's initial text, and each message gets its visibility from
    // ShownWhenLoaded, so a fresh design passes ProjectProblem's window and message checks.
    Project project;
    for (calc::Window window : ProjectWindows()) {
        auto& texts = project.texts[calc::WindowName(window)];
        for (const Control* field : WindowManager::FieldsOf(window))
            texts[field->name] = field->text;
    }
    for (const calc::FieldRef& message : ProjectMessages()) {
        for (const Control* field : WindowManager::FieldsOf(message.window))
            if (field->name == message.name)
                project.shown[ShownKey(message)] = ShownWhenLoaded(*field);
    }
    return project;
}

std::string ShownKey(const calc::FieldRef& message) {
    // Main's window name and "MENSAGEM" give a key such as "form1.MENSAGEM".
    return std::string(calc::WindowName(message.window)) + "." + std::string(message.name);
}

qsizetype ControlCharacterAt(const QString& text) {
    // Every such character is a single UTF-16 unit.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (calc::IsControlCharacter(text[i].unicode())) return i;
    return -1;
}

QString ProjectProblem(const Project& project) {
    // Problems are looked for in this order: windows (their presence, then fields), unknown
    // windows, the identification, the study, the applied row, and last the total size.
    for (calc::Window window : ProjectWindows()) {
        const auto texts = project.texts.find(calc::WindowName(window));
        if (texts == project.texts.end())
            return QStringLiteral("falta a janela %1.")
                .arg(QString::fromLatin1(calc::WindowName(window)));
        if (QString problem = WindowProblem(window, texts->second); !problem.isEmpty())
            return problem;
    }
    for (const auto& [window, texts] : project.texts) {
        bool known = false;
        // Any window name outside ProjectWindows is refused, even one holding no fields.
        for (calc::Window w : ProjectWindows()) known = known || window == calc::WindowName(w);
        if (!known) return QStringLiteral("o VARNELO não tem a janela %1.").arg(Key(Utf8(window)));
    }
    if (project.identification) {
        for (const Item& item : kItems) {
            const QString problem =
                TextProblem(ItemDescribed(item), (*project.identification).*item.common.value,
                            kLongestFieldText);
            if (!problem.isEmpty()) return problem;
        }
    }
    if (project.study)
        if (QString problem = StudyProblem(*project.study); !problem.isEmpty()) return problem;
    if (project.applied) {
        // A row is applied from the study window, which then holds texts.
        if (!project.study)
            return QStringLiteral("há uma alternativa aplicada (%1) sem o estudo (%2).")
                .arg(Key(kAppliedKey), Key(kStudyKey));
        if (QString problem = AppliedProblem(*project.applied); !problem.isEmpty()) return problem;
    }
    // The size check writes out the whole design, so it runs only after every text has passed.
    // That way TooLargeToSave describes a design whose parts are each valid.
    if (ProjectFileBytes(project).size() > kLargestProjectFile) return TooLargeToSave(project);
    return {};
}

QByteArray ProjectFileBytes(const Project& project) {
    QJsonObject windows;
    // Field and window names come from std::map in sorted order, and each text goes through the
    // overload that keeps a leading U+FEFF.
    for (const auto& [window, texts] : project.texts) {
        QJsonObject fields;
        for (const auto& [field, text] : texts) fields.insert(Utf8(field), Utf8(text));
        windows.insert(Utf8(window), fields);
    }
    QJsonObject shown;
    for (const auto& [message, visible] : project.shown) shown.insert(Utf8(message), visible);
    // Null when no identification was confirmed, matching what IdentificationOf reads back as
    // none.
    QJsonValue identification(QJsonValue::Null);
    if (project.identification) {
        QJsonObject items;
        for (const Item& item : kItems)
            items.insert(QString::fromLatin1(item.key),
                         Utf8((*project.identification).*item.common.value));
        identification = items;
    }
    const auto texts = [](const std::optional<std::map<std::string, std::string>>& texts) {
        if (!texts) return QJsonValue(QJsonValue::Null);
        QJsonObject object;
        for (const auto& [name, text] : *texts) object.insert(Utf8(name), Utf8(text));
        return QJsonValue(object);
    };
    // Always written at the current version, so a version 1 file that is read and saved again
    // gains the "estudo" and "aplicada" keys, null when absent.
    const QJsonObject root{
        {kFormatKey, kFormat},
        {kVersionKey, kVersion},
        {kProgramKey, QStringLiteral("VARNELO %1").arg(QStringLiteral(VARNELO_VERSION))},
        {kWindowsKey, windows},
        {kShownKey, shown},
        {kIdentificationKey, identification},
        {kStudyKey, texts(project.study)},
        {kAppliedKey, texts(project.applied)},
    };
    // Indented output lists an object's keys in order.
    return JsonBytes(QJsonDocument(root));
}

QByteArray JsonBytes(const QJsonDocument& document) {
    // Outside a text JSON has only ASCII: these bytes are a U+FEFF in one.
    return document.toJson(QJsonDocument::Indented).replace("\xEF\xBB\xBF", "\\ufeff");
}

std::variant<QJsonDocument, QString> ParseJson(QByteArray bytes) {
    // The strict check comes first. Its byte offset is turned into a line number for the message.
    if (const auto problem = StrictJsonProblem(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return NotJson(bytes, static_cast<qsizetype>(problem->offset),
                       QString::fromStdString(problem->description));
    // Qt's reader would drop a U+FEFF that begins a text; one before the
    // whole value is a byte-order mark it skips.
    const qsizetype mark = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // The line numbers of later errors still match the file: the replacement text holds no
    // newline.
    bytes = bytes.first(mark) + bytes.sliced(mark).replace("\xEF\xBB\xBF", "\\ufeff");
    QJsonParseError error{};
    // Offsets from Qt refer to the rewritten bytes, which is also what NotJson counts lines in.
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // What strict JSON allows and Qt does not: a number beyond a double's range.
    if (error.error != QJsonParseError::NoError) {
        return NotJson(bytes, error.offset,
                       error.error == QJsonParseError::IllegalNumber
                           ? QStringLiteral("um número grande demais")
                           : QStringLiteral("o leitor de JSON recusou o conteúdo"));
    }
    return document;
}

std::variant<Project, QString> ParseProject(const QByteArray& bytes) {
    std::variant<QJsonDocument, QString> read = ParseJson(bytes);
    if (const QString* problem = std::get_if<QString>(&read)) return *problem;
    const QJsonDocument& document = std::get<QJsonDocument>(read);
    const QJsonObject root = document.object();
    // document.object() is empty for an array, so an array fails on isObject first. A root that is
    // an object but has the wrong "formato" also reads as not a project.
    if (!document.isObject() || root.value(kFormatKey) != kFormat) return NotAProject();
    // The version is checked before the keys, so a newer file with keys this program does not know
    // is reported as newer, not as malformed.
    if (QString problem = VersionProblem(root.value(kVersionKey)); !problem.isEmpty())
        return problem;
    QStringList keys{kFormatKey,  kVersionKey, kProgramKey,
                     kWindowsKey, kShownKey,   kIdentificationKey};
    // A file of the first version was written before the study.
    if (root.value(kVersionKey).toDouble() > kVersionWithoutStudy) keys << kStudyKey << kAppliedKey;
    if (QString problem = KeysProblem(root, keys, QStringLiteral("no arquivo")); !problem.isEmpty())
        return problem;
    // "programa" must be a text, but its content is never compared to this program's name.
    if (!root.value(kProgramKey).isString()) return WrongKind(Key(kProgramKey), "um texto");
    if (!root.value(kWindowsKey).isObject()) return WrongKind(Key(kWindowsKey), "um objeto");
    if (!root.value(kShownKey).isObject()) return WrongKind(Key(kShownKey), "um objeto");

    Project project;
    // All five readers run before the loop, in list order. The first non-empty problem in that
    // order is returned, even if a later reader also found one.
    for (const QString& problem :
         {TextsOf(root.value(kWindowsKey).toObject(), project),
          ShownOf(root.value(kShownKey).toObject(), project),
          IdentificationOf(root.value(kIdentificationKey), project),
          TextsUnder(root.value(kStudyKey), kStudyKey, project.study),
          TextsUnder(root.value(kAppliedKey), kAppliedKey, project.applied)})
        if (!problem.isEmpty()) return problem;
    // Runs before ProjectProblem because StudyProblem requires every study box, including the
    // design-floor box that older studies lack.
    KeepDesignFloorOf(project);
    if (QString problem = ProjectProblem(project); !problem.isEmpty()) return problem;
    return project;
}

std::variant<Project, QString> ReadProjectFile(const QString& path) {
    namespace fs = std::filesystem;
    // Any name the system allows, even one that is no UTF-8.
    const fs::path file = SystemPath(path);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error) return QString::fromStdString(ReadFailureReason(error));
    if (fs::is_directory(status))
        return QStringLiteral("o caminho indicado é uma pasta, não um arquivo.");
    // A pipe or a device would block the read or never end.
    if (!fs::is_regular_file(status))
        return QStringLiteral("o caminho indicado não é um arquivo comum.");
    // An error while getting the size is ignored here, and the read below decides. The early check
    // spares reading a file already known to be too large.
    if (fs::file_size(file, error) > std::uintmax_t{kLargestProjectFile} && !error)
        return TooLarge();
    // It may have grown since it was looked at.
    std::variant<QByteArray, std::string> read = ReadWithoutWaiting(file, kLargestProjectFile + 1);
    if (const std::string* problem = std::get_if<std::string>(&read))
        return QString::fromStdString(*problem);
    const QByteArray& bytes = std::get<QByteArray>(read);
    // A file of exactly kLargestProjectFile bytes is accepted; one byte more is refused.
    if (bytes.size() > kLargestProjectFile) return TooLarge();
    return ParseProject(bytes);
}

}  // namespace ui
