// form4: the alternatives study. The criteria on the left, the results on
// the right; the runs, APLICAR and COPIAR are ui/windows/study_command.
#include "ui/windows/study_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QTableView>
#include <array>

#include "ui/framework/exact_text.h"
#include "ui/windows/study_chart.h"
#include "ui/windows/study_command.h"
#include "ui/windows/study_state.h"
#include "ui/windows/study_table.h"
#include "ui/windows/windows.h"

namespace ui {

namespace {

using enum Kind;
using calc::StudyBox;

// Caption gives the text a box is shown by, and Name gives the control's name. That name is the
// key the window later finds the box by.
const char* Caption(StudyBox box) { return calc::Info(box).caption.data(); }
const char* Name(StudyBox box) { return calc::Info(box).name.data(); }

// A box and the cell that names it, in a row of a frame.
void AddBox(std::vector<Control>& c, const char* label, const char* frame, StudyBox box, int top,
            int tab) {
    // The label sits at left 180 with width 3240 and the number box at left 3465. This leaves a
    // 45-twip gap between caption and box (180 + 3240 = 3420, and 3465 − 3420 = 45). Both share
    // the row's top and the height of 315.
    c.push_back({.name = label,
                 .kind = CellLabel,
                 .parent = frame,
                 .text = Caption(box),
                 .left = 180,
                 .top = top,
                 .width = 3240,
                 .height = 315});
    // The number box takes the box's name from calc::Info, so StudyWindowTexts and
    // SetStudyWindowTexts find it under the same name they read from calc::kStudyBoxes. Its
    // caption also serves as its shownAs text and its accessible name.
    c.push_back({.name = Name(box),
                 .kind = NumberBox,
                 .parent = frame,
                 .left = 3465,
                 .top = top,
                 .width = 1620,
                 .height = 315,
                 .tabIndex = tab,
                 .shownAs = Caption(box),
                 .takesNumber = true,
                 .accessibleName = Caption(box)});
}

// The fixed controls are listed in twips, then AddBox appends the numbered boxes. Rows within a
// frame step by 375 twips (300, 675, 1050, 1425, 1800), the same spacing the check boxes in
// kExtras use.
WindowDesign Design() {
    // clang-format off
    std::vector<Control> c = {
        {.name = "Image1", .kind = Picture},
        {.name = "fr", .kind = Panel, .left = 0, .top = 90, .width = 20250, .height = 9990, .tabIndex = 40},
        {.name = "Label1", .kind = TitleBand, .parent = "fr", .text = "VARNELO", .width = 20250, .height = 555},
        {.name = "Label2", .kind = HeadingBand, .parent = "fr", .text = "ESTUDO DE ALTERNATIVAS", .top = 540, .width = 20250, .height = 465},
        // The criteria down the left; the first frame's last row holds "Piso do projeto".
        {.name = "Frame1", .kind = GroupFrame, .parent = "fr", .text = "PISO E PLACAS", .left = 90, .top = 1170, .width = 5220, .height = 2235},
        {.name = "Frame2", .kind = GroupFrame, .parent = "fr", .text = "VARIAR", .left = 90, .top = 3480, .width = 5220, .height = 1860},
        {.name = "Frame3", .kind = GroupFrame, .parent = "fr", .text = "ESPESSURA E ESPAÇAMENTO", .left = 90, .top = 5415, .width = 5220, .height = 1485},
        {.name = "Frame4", .kind = GroupFrame, .parent = "fr", .text = "PREÇOS", .left = 90, .top = 6975, .width = 5220, .height = 2235},

        {.name = "Label3", .kind = CellLabel, .parent = "Frame2", .text = calc::kConcreteGroupCaption.data(), .left = 180, .top = 300, .width = 1530, .height = 315},
        {.name = "Label4", .kind = CellLabel, .parent = "Frame2", .text = calc::kSubBaseGroupCaption.data(), .left = 180, .top = 675, .width = 1530, .height = 315},
        {.name = "Label5", .kind = CellLabel, .parent = "Frame2", .text = calc::kDiameterGroupCaption.data(), .left = 180, .top = 1050, .width = 1530, .height = 315},

        // The results on the right: the design on screen, costed, above the
        // table, whose whole width and a dozen rows show at 1366 × 768.
        {.name = "ATUAL", .kind = CellLabel, .parent = "fr", .left = 5400, .top = 1170, .width = 14760, .height = 780, .accessibleName = "Projeto atual"},
        {.name = "ANTERIOR", .kind = AdviceLabel, .parent = "fr", .text = "Tabela do cálculo anterior", .left = 5400, .top = 2010, .width = 4500, .height = 285, .hidden = true, .accessibleName = "Aviso sobre a tabela"},
        {.name = "RESUMO", .kind = NoteLabel, .parent = "fr", .left = 14475, .top = 7050, .width = 5685, .height = 1365, .accessibleName = "Resumo do estudo"},
        {.name = "MENSAGEM", .kind = AdviceLabel, .parent = "fr", .left = 14475, .top = 8490, .width = 5685, .height = 885, .hidden = true, .accessibleName = "Mensagem"},
        {.name = "Command1", .kind = Button, .parent = "fr", .text = "CALCULAR", .left = 5400, .top = 9450, .width = 1620, .height = 450, .tabIndex = 30},
        {.name = "Command2", .kind = Button, .parent = "fr", .text = "APLICAR", .left = 7155, .top = 9450, .width = 1620, .height = 450, .tabIndex = 32},
        {.name = "Command4", .kind = Button, .parent = "fr", .text = "COPIAR", .left = 8910, .top = 9450, .width = 1620, .height = 450, .tabIndex = 33},
        {.name = "Command5", .kind = Button, .parent = "fr", .text = "CANCELAR", .left = 16650, .top = 9487, .width = 1620, .height = 375, .tabIndex = 36},
        {.name = "Command3", .kind = Button, .parent = "fr", .text = "VOLTAR", .left = 18540, .top = 9450, .width = 1620, .height = 450, .tabIndex = 34},
    };
    // clang-format on
    AddBox(c, "Label6", "Frame1", StudyBox::LengthX, 300, 1);
    AddBox(c, "Label7", "Frame1", StudyBox::WidthY, 675, 2);
    AddBox(c, "Label8", "Frame1", StudyBox::MinSide, 1050, 3);
    AddBox(c, "Label9", "Frame1", StudyBox::MaxSide, 1425, 4);
    // Tab indexes jump from 4 to 16 because Frame2 holds only labels here; its check boxes are
    // built later, and BuildExtras chains the whole Tab walk from kTabOrder.
    AddBox(c, "Label10", "Frame3", StudyBox::Margin, 300, 16);
    AddBox(c, "Label11", "Frame3", StudyBox::Step, 675, 17);
    AddBox(c, "Label12", "Frame3", StudyBox::MinSpacing, 1050, 18);
    AddBox(c, "Label13", "Frame4", StudyBox::Price20, 300, 19);
    AddBox(c, "Label14", "Frame4", StudyBox::Price25, 675, 20);
    AddBox(c, "Label15", "Frame4", StudyBox::PriceSteel, 1050, 21);
    AddBox(c, "Label16", "Frame4", StudyBox::PriceJoint, 1425, 22);
    AddBox(c, "Label17", "Frame4", StudyBox::PriceSub, 1800, 23);
    // The window opens maximized with the focus on COMPX, its inside width equal to the width of
    // the panel fr.
    return {.name = "form4",
            .insideWidth = 20250,
            .insideHeight = 10170,
            .maximized = true,
            .centredOverMain = false,
            .panel = "fr",
            .leftDivisor = 2,
            .topDivisor = 2,
            .repaintAfterPlacing = true,
            .firstFocus = "COMPX",
            .controls = std::move(c)};
}

// Controls the window framework has no kind for, placed in twips like the
// others, at the window's scale.
struct Extra {
    // name is the object name BuildExtras gives the widget, and parent is the control it is
    // created in. The four numbers are twips relative to that parent, turned into pixels by the
    // form's scale on every Place.
    const char* name;
    const char* parent;
    int left, top, width, height;
};

// clang-format off
constexpr std::array<Extra, 15> kExtras{{
    {"PISOPROJETO", "Frame1", 180, 1800, 3240, 315},
    {"FCK20", "Frame2", 1800, 300, 1080, 315},
    {"FCK25", "Frame2", 2880, 300, 1080, 315},
    {"SUB75", "Frame2", 1800, 675, 1080, 315},
    {"SUB100", "Frame2", 2880, 675, 1080, 315},
    {"SUB125", "Frame2", 3960, 675, 1080, 315},
    {"D42", "Frame2", 1800, 1050, 1080, 315},
    {"D45", "Frame2", 2880, 1050, 1080, 315},
    {"D50", "Frame2", 3960, 1050, 1080, 315},
    {"D56", "Frame2", 1800, 1425, 1080, 315},
    {"D60", "Frame2", 2880, 1425, 1080, 315},
    {"D80", "Frame2", 3960, 1425, 1080, 315},
    {"TABELA", "fr", 5400, 2370, 14760, 4605},
    {"GRAFICO", "fr", 5400, 7050, 9000, 2325},
    {"PROGRESSO", "fr", 10665, 9517, 5850, 315},
}};
// clang-format on

// The order Tab walks: the criteria, then the results and the commands.
constexpr std::array kTabOrder{"PISOPROJETO", "COMPX",    "COMPY",      "LADOMIN",  "LADOMAX",
                               "FCK20",       "FCK25",    "SUB75",      "SUB100",   "SUB125",
                               "D42",         "D45",      "D50",        "D56",      "D60",
                               "D80",         "FOLGAH",   "PASSOESP",   "ESPMIN",   "PRECON20",
                               "PRECON25",    "PRECOKG",  "PRECOJUNTA", "PRECOSUB", "Command1",
                               "TABELA",      "Command2", "Command4",   "Command3", "Command5"};

// Keeps ATUAL's whole text in its box at every scale: its face drawn
// smaller where the lines would not fit, from the face the window gives it.
class WholeText : public QObject {
  public:
    // The label is the parent, so the filter lives exactly as long as the label does. face_ starts
    // as the label's font and is the size every Fit starts from.
    explicit WholeText(QLabel& label) : QObject(&label), label_(label), face_(label.font()) {
        setObjectName(QStringLiteral("WholeText"));
        label.installEventFilter(this);
    }

    // Fit puts back the full face, then lowers it a quarter point at a time while the wrapped
    // text's height at the label's width exceeds the label's height, stopping at 4 points. For
    // example, a 9-point face that only fits at 7.5 takes six steps.
    void Fit() {
        // Each setFont below sends the label a FontChange, which reaches eventFilter; the flag
        // keeps those from restarting Fit or replacing face_.
        if (fitting_) return;
        fitting_ = true;
        QFont font = face_;
        label_.setFont(font);
        // heightForWidth gives the wrapped height only because word wrap is turned on before this
        // filter is attached.
        while (label_.heightForWidth(label_.width()) > label_.height() && font.pointSizeF() > 4) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
            label_.setFont(font);
        }
        fitting_ = false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A font change from outside, such as the window rescaling, becomes the new full face. The
        // shrunk fonts Fit sets are never stored.
        if (event->type() == QEvent::FontChange && !fitting_) face_ = label_.font();
        // Resizes and outside font changes refit from face_, so a label that grows gets its larger
        // face back.
        if ((event->type() == QEvent::FontChange || event->type() == QEvent::Resize) && !fitting_)
            Fit();
        return QObject::eventFilter(watched, event);
    }

  private:
    QLabel& label_;
    QFont face_;
    bool fitting_ = false;
};

// Keeps the extra controls placed as the window's scale changes: every
// change of scale places the panel anew.
class ExtrasLayout : public QObject {
  public:
    // The form owns this object. It watches the panel fr, placing the extras on each of its
    // resizes, and places them once now so they start at the current scale.
    explicit ExtrasLayout(Form& form) : QObject(&form), form_(form) {
        form.control("fr")->installEventFilter(this);
        Place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) Place();
        return QObject::eventFilter(watched, event);
    }

  private:
    // Every entry of kExtras is set to its twips rectangle at the current scale. Check boxes take
    // Label3's face and the table, chart and progress bar take Command1's, before the table gets
    // its own below.
    void Place() {
        // The faces of the controls beside them, already at the window's scale.
        const QFont cell = form_.control("Label3")->font();
        const QFont button = form_.control("Command1")->font();
        for (const Extra& extra : kExtras) {
            QWidget* widget = form_.control(extra.name);
            widget->setGeometry(
                form_.scale().Rect(extra.left, extra.top, extra.width, extra.height));
            widget->setFont(qobject_cast<QCheckBox*>(widget) ? cell : button);
            // A check box's mark keeps its size at every scale: its caption
            // is drawn smaller where the two would not fit.
            for (QFont font = cell; qobject_cast<QCheckBox*>(widget) &&
                                    widget->sizeHint().width() > widget->width() &&
                                    font.pointSizeF() > 4;) {
                font.setPointSizeF(font.pointSizeF() - 0.25);
                widget->setFont(font);
            }
        }
        // If TABELA is not a QTableView, the cast gives null and the table setup is skipped.
        if (auto* table = qobject_cast<QTableView*>(form_.control("TABELA"))) {
            // A face a pixel smaller than the buttons': every column fits.
            table->setFont(form_.TextFace(7.5, false));
            // Row height follows the new face: its line height plus 4 pixels, so a 13-pixel line
            // gives 17-pixel rows.
            table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
            // Columns are refitted after the face changes, so their widths are measured with the
            // smaller face.
            FitStudyColumns(*table);
        }
    }

    // This is the form that owns this object, so the reference stays valid for its whole life.
    Form& form_;
};

// Creates the widgets kExtras places: one check box for each entry of calc::kStudyBoxes marked
// checkBox, then the table, the chart and the progress bar. Only after these exist does
// ExtrasLayout place them, the Tab chain get set and ATUAL get its WholeText, since each of these
// looks the widgets up by name.
void BuildExtras(Form& form) {
    for (const calc::StudyBoxInfo& info : calc::kStudyBoxes) {
        if (!info.checkBox) continue;
        // The kExtras entry with the same name gives the frame the check box is created in; every
        // check-box name is expected to appear there.
        const Extra* extra = nullptr;
        for (const Extra& e : kExtras)
            if (info.name == e.name) extra = &e;
        auto* box =
            new QCheckBox(QString::fromUtf8(info.caption.data()), form.control(extra->parent));
        box->setObjectName(QString::fromUtf8(info.name.data()));
        // A box starts ticked only when its initial text equals calc::kTicked, the same mark
        // StudyWindowTexts writes for a ticked box.
        box->setChecked(info.initial == calc::kTicked);
        box->setAccessibleName(QString::fromUtf8(info.caption.data()));
    }
    QTableView* table = NewStudyTable(form.control("fr"));
    table->setObjectName(QStringLiteral("TABELA"));
    table->setAccessibleName(QStringLiteral("Alternativas, a mais econômica de cada divisão"));

    auto* chart = new StudyChart(form.control("fr"));
    chart->setObjectName(QStringLiteral("GRAFICO"));
    chart->setAccessibleName(QStringLiteral("Gráfico do custo por m² de cada divisão"));

    auto* progress = new QProgressBar(form.control("fr"));
    progress->setObjectName(QStringLiteral("PROGRESSO"));
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setAccessibleName(QStringLiteral("Progresso do estudo"));

    for (QWidget* widget : {static_cast<QWidget*>(table), static_cast<QWidget*>(chart),
                            static_cast<QWidget*>(progress)})
        widget->show();
    // This comes after every extra exists, because its constructor places each entry of kExtras at
    // once through form.control.
    new ExtrasLayout(form);
    // Each name is set to follow the one before it, so the 30 names give 29 setTabOrder calls.
    for (std::size_t i = 1; i < kTabOrder.size(); ++i)
        QWidget::setTabOrder(form.control(kTabOrder[i - 1]), form.control(kTabOrder[i]));
    // Word wrap is turned on before WholeText is attached, since its Fit measures the wrapped
    // height.
    auto* current = static_cast<QLabel*>(form.control("ATUAL"));
    current->setWordWrap(true);
    // WholeText becomes a direct child of ATUAL, which is where ShowStudyLine looks for it with
    // FindDirectChildrenOnly.
    new WholeText(*current);
    static_cast<QLabel*>(form.control("MENSAGEM"))->setWordWrap(true);
    form.control("ATUAL")->setToolTip(
        QStringLiteral("O projeto das janelas de cálculo, custeado pelos mesmos preços"));
}

// The texts the window first opens with: the criteria's own, the floor and
// prices of the design on screen where they read as numbers.
void Prefill(Form& form, WindowManager& windows) {
    using calc::Window;
    // Reads the current text of a named control in another window.
    const auto text = [&windows](Window window, const char* name) {
        return windows.Text({window, name});
    };
    calc::StudyTexts texts;
    // PrefillStudy builds the texts from the main window's plates and sizes, the mesh diameter and
    // the budget prices. SetStudyWindowTexts then writes every box and check box from them.
    calc::PrefillStudy(texts, {.platesX = text(Window::Main, "NPX"),
                               .platesY = text(Window::Main, "NPY"),
                               .length = text(Window::Main, "L"),
                               .width = text(Window::Main, "B"),
                               .concrete = text(Window::Main, "FCK"),
                               .diameter = text(Window::Mesh, "DIAMETRO"),
                               .concretePrice = text(Window::Budget, "PRECON"),
                               .steelPrice = text(Window::Budget, "PREACO")});
    SetStudyWindowTexts(form, texts);
}

// Inside windows.Run, opens the window recorded as opener by OpenStudy, or Main if no study form
// is found, and only then hides the study.
void Back(WindowManager& windows) {
    windows.Run([&windows](calc::Windows&) {
        Form* study = windows.Find(calc::Window::Study);
        windows.Open(study ? SessionOf(*study).opener : calc::Window::Main);
        windows.Hide(calc::Window::Study);
    });
}

void Wire(Form& form, WindowManager& windows) {
    BuildExtras(form);
    new StudySession(form);
    OnClick(form, "Command1", [&windows, &form] { CalculateStudy(windows, form); });
    OnClick(form, "Command2", [&windows, &form] { ApplyStudyRow(windows, form); });
    OnClick(form, "Command3", [&windows] { Back(windows); });
    OnClick(form, "Command4", [&form] { CopyStudyTable(form); });
    OnClick(form, "Command5", [&form] { CancelStudy(form); });
    // CANCELAR starts disabled when the window is wired.
    form.control("Command5")->setEnabled(false);
    form.control("Command4")
        ->setToolTip(QStringLiteral("Copiar a tabela para uma planilha (Ctrl+C)"));
    // Esc takes the same path as VOLTAR.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &form);
    QObject::connect(escape, &QShortcut::activated, &form, [&windows] { Back(windows); });
    // A text box with the focus copies its own selection instead.
    auto* copy = new QShortcut(QKeySequence::Copy, &form);
    QObject::connect(copy, &QShortcut::activated, &form, [&form] { CopyStudyTable(form); });
}

// While PISOPROJETO is ticked, COMPX and COMPY show the design's floor as
// the main window holds it now, and only show it.
void FollowDesignFloor(Form& form, WindowManager& windows) {
    auto* ticked = qobject_cast<QCheckBox*>(form.control("PISOPROJETO"));
    auto* x = qobject_cast<QLineEdit*>(form.control("COMPX"));
    auto* y = qobject_cast<QLineEdit*>(form.control("COMPY"));
    // When ticked, both boxes become read-only and take the floor that DesignFloorTexts derives
    // from NPX, NPY, L and B of the main window. When unticked, the boxes only become editable
    // again and keep their texts.
    const auto follow = [&windows, ticked, x, y] {
        const bool design = ticked->isChecked();
        x->setReadOnly(design);
        y->setReadOnly(design);
        if (!design) return;
        const auto text = [&windows](const char* name) {
            return windows.Text({calc::Window::Main, name});
        };
        calc::StudyDesignTexts floor;
        floor.platesX = text("NPX");
        floor.platesY = text("NPY");
        floor.length = text("L");
        floor.width = text("B");
        const auto [lengthX, widthY] = calc::DesignFloorTexts(floor);
        // A box is rewritten only when its text differs from the design's floor.
        for (const auto& [box, floor] : {std::pair{x, lengthX}, std::pair{y, widthY}})
            if (box->text().toStdString() != floor) box->setText(QString::fromStdString(floor));
    };
    // Runs once now, then on every toggle of the check box and every FieldsChanged, so the boxes
    // track edits made in the main window.
    follow();
    QObject::connect(ticked, &QCheckBox::toggled, &form, follow);
    QObject::connect(&windows, &WindowManager::FieldsChanged, &form, follow);
}

// Prefill comes first because it sets the check boxes, including PISOPROJETO, whose state
// FollowDesignFloor reads at once.
void Load(Form& form, WindowManager& windows) {
    Prefill(form, windows);
    KeepStudyWithDesign(form, windows);
    FollowDesignFloor(form, windows);
}

// Opens the study from the calculation windows whatever has the focus there.
class StudyKey : public QObject {
  public:
    // The filter watches the whole application and is owned by the main form, so it sees a key
    // press before the focused widget in any window.
    StudyKey(Form& main, WindowManager& windows) : QObject(&main), windows_(windows) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets every other event go on unchanged.
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Only the study key with no modifier passes; the keypad flag is masked off first, and any
        // Ctrl, Shift or Alt makes the key pass through.
        if (key->key() != kStudyKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Nothing is opened while a modal dialog is up.
        if (!widget || QApplication::activeModalWidget()) return false;
        for (calc::Window from : {calc::Window::Main, calc::Window::Mesh, calc::Window::Budget}) {
            const Form* form = windows_.Find(from);
            // The key opens the study only from a calculation window whose input the manager
            // accepts. The press is then consumed, and auto-repeats are consumed too without
            // opening the study again.
            if (form && widget->window() == form && windows_.InputAccepted(from)) {
                if (!key->isAutoRepeat()) OpenStudy(windows_, from);
                return true;
            }
        }
        return false;
    }

  private:
    WindowManager& windows_;
};

}  // namespace

// Each call adds another application-wide filter, owned by main.
void AddStudyShortcut(Form& main, WindowManager& windows) { new StudyKey(main, windows); }

// Loads the form so it exists, records from as the opener Back returns to, refreshes ATUAL and
// then opens the window, all inside windows.Run.
void OpenStudy(WindowManager& windows, calc::Window from) {
    windows.Run([&windows, from](calc::Windows&) {
        Form& study = windows.Load(calc::Window::Study);
        SessionOf(study).opener = from;
        // The design may have changed since the study: ATUAL speaks of it as it is.
        ShowStudyCurrent(windows, study);
        windows.Open(calc::Window::Study);
    });
}

void ShowStudyLine(Form& study, const std::string& text) {
    auto* label = static_cast<QLabel*>(study.control("ATUAL"));
    // "R$" and "%" kept on the line of their numbers.
    label->setText(QString::fromStdString(text)
                       .replace(QStringLiteral("R$ "), QStringLiteral("R$\u00A0"))
                       .replace(QStringLiteral(" %"), QStringLiteral("\u00A0%")));
    // Fit is called directly because setText changes neither the font nor the size, so the filter
    // would not refit on its own.
    label->findChild<WholeText*>(QString(), Qt::FindDirectChildrenOnly)->Fit();
}

// Entry i of texts matches entry i of calc::kStudyBoxes. A check box gives kTicked or kUnticked, a
// line edit gives its text, and any other widget leaves that entry as constructed.
calc::StudyTexts StudyWindowTexts(const Form& study) {
    calc::StudyTexts texts;
    for (std::size_t i = 0; i < calc::kStudyBoxCount; ++i) {
        const calc::StudyBoxInfo& info = calc::kStudyBoxes[i];
        QWidget* widget = study.control(info.name);
        if (auto* check = qobject_cast<QCheckBox*>(widget))
            texts.texts[i] = std::string(check->isChecked() ? calc::kTicked : calc::kUnticked);
        else if (auto* box = qobject_cast<QLineEdit*>(widget))
            texts.texts[i] = box->text().toStdString();
    }
    return texts;
}

// This is the inverse of StudyWindowTexts. A check box is ticked only when its text equals kTicked
// exactly, and any other text unticks it. Line edits get their text through ExactText.
void SetStudyWindowTexts(Form& study, const calc::StudyTexts& texts) {
    for (std::size_t i = 0; i < calc::kStudyBoxCount; ++i) {
        const calc::StudyBoxInfo& info = calc::kStudyBoxes[i];
        QWidget* widget = study.control(info.name);
        if (auto* check = qobject_cast<QCheckBox*>(widget))
            check->setChecked(texts.texts[i] == calc::kTicked);
        else if (auto* box = qobject_cast<QLineEdit*>(widget))
            box->setText(ExactText(texts.texts[i]));
    }
}

// The design and definition are built once, on the first call, as function-local statics. They
// hand the framework the study's design with Wire, Back and Load.
const WindowDefinition& StudyWindow() {
    static const WindowDesign design = Design();
    static const WindowDefinition definition{calc::Window::Study, design, Wire, Back, Load};
    return definition;
}

}  // namespace ui
