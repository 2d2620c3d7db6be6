// The memorial's identification: asked before the save dialog, kept within
// the run and across runs, printed as typed; and the design the memorial carries.
#include "ui/report/report_fixture.h"

namespace {

using namespace report_test;

// Replaces what the identification's boxes hold, as a user does (Ctrl+A,
// then the new text); `values` in the boxes' order.
void Fill(QDialog& dialog, const QStringList& values) {
    // Walks only as many boxes as `values` holds, so a shorter list, such as the two values given
    // when Enter is tested, leaves the later boxes as they were; `values` must not be longer than
    // kIdentificationBoxes.
    for (qsizetype i = 0; i < values.size(); ++i) {
        auto* box = dialog.findChild<QLineEdit*>(kIdentificationBoxes[i]);
        // ASSERT_TRUE in a void helper returns from Fill only, not from the test, and reports the
        // box's object name that was not found.
        ASSERT_TRUE(box) << kIdentificationBoxes[i];
        // The click gives the box keyboard focus, so the shortcut and the typed characters that
        // follow go to it.
        QTest::mouseClick(box, Qt::LeftButton);
        // Ctrl+A selects the whole text, so the first typed character replaces it rather than
        // adding to it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // An empty value types nothing that could replace the selection, so Delete clears it;
        // otherwise the old text would stay in the box.
        if (values[i].isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
        // One key a character, accented ones too (keyClicks knows only ASCII).
        for (const QChar c : values[i])
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Buttons are found by object name, so the name passed must be the button's objectName, here
// "Continuar" or "Cancelar".
void Press(QDialog& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

// Fills the identification with `values`, then "Continuar".
std::function<void(QDialog&)> Confirm(const QStringList& values) {
    // `values` is captured by copy, so the returned callable still holds the list after a
    // temporary argument such as Confirm(saved) is gone.
    return [values](QDialog& dialog) {
        Fill(dialog, values);
        Press(dialog, "Continuar");
    };
}

// Has the dialog callback's shape, so it can be passed straight to clickReport as the answer.
void Cancel(QDialog& dialog) { Press(dialog, "Cancelar"); }

// Five empty texts, one per identification box: what the pre-fill holds when nothing has been
// kept.
const QStringList kNothingGiven(5, QString());

// What a folder holds, all the way down, with the sizes of the files; Qt's
// own file dialog's state aside.
QStringList Tree(const QString& folder) {
    QStringList entries;
    // Hidden and system entries are listed too, so lock files and dotfiles left behind count as
    // changes; "." and ".." are left out.
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        // Matched by file name alone, so that file is skipped in any subfolder.
        if (entry.fileName() == "QtProject.conf") continue;
        // Each entry is its path relative to `folder` plus "folder" or its size in bytes, e.g.
        // "varnelo/varnelo.ini 57", so a rewrite that changes the length shows up too.
        entries << QDir(folder).relativeFilePath(entry.filePath()) + " " +
                       (entry.isDir() ? QString("folder") : QString::number(entry.size()));
    }
    // Sorted because QDirIterator gives no fixed order, and two snapshots are compared for
    // equality.
    entries.sort();
    return entries;
}

TEST_F(ReportTest, IdentificationIsAskedFirstAndEscWritesNothing) {
    reachBudget();
    enterPrices("250", "1,5");
    QString title, focused;
    QStringList rows, walk, back;
    bool proceedIsDefault = false;

    // The callback runs while the identification dialog is open, before any save dialog.
    const Answered answered = clickReport(inFolder("memorial.pdf"), [&](QDialog& dialog) {
        title = dialog.windowTitle();
        auto* form = dialog.findChild<QFormLayout*>();
        // Without a QFormLayout, `rows` stays empty and the later comparison fails, rather than
        // the lambda dereferencing null.
        for (int row = 0; form && row < form->rowCount(); ++row) {
            auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            auto* box =
                qobject_cast<QLineEdit*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
            // ASSERT in the lambda returns from the lambda only; the rows gathered so far are
            // kept.
            ASSERT_TRUE(label && box);
            // One row reads "label | objectName | accessibleName | buddy", so text, name,
            // screen-reader name and mnemonic link are checked together.
            rows << QStringList{label->text(), box->objectName(), box->accessibleName(),
                                label->buddy() == box ? "buddy" : "no buddy"}
                        .join(" | ");
        }
        // A default button is what makes Enter in a line edit continue, as the Enter test below
        // relies on.
        proceedIsDefault = dialog.findChild<QPushButton*>("Continuar")->isDefault();
        focused = focusName();
        // Eight Tab presses from OBRA pass the five boxes and both buttons and come back round to
        // OBRA, then CLIENTE, which shows that the cycle closes.
        walk = focusWalk(8);
        // Starts where the forward walk stopped, at CLIENTE, so its first step back lands on OBRA
        // and its eighth on OBRA again.
        back = focusWalk(8, Qt::ShiftModifier);
        // Esc goes to whichever widget has focus, here OBRA after the backward walk.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });

    EXPECT_TRUE(answered.identificationShown);
    EXPECT_EQ(title, "Identificação do memorial");
    EXPECT_EQ(rows, QStringList({
                        "Obra | OBRA | Obra | buddy",
                        "Cliente | CLIENTE | Cliente | buddy",
                        "Local | LOCAL | Local | buddy",
                        "Responsável técnico | RESPONSAVEL | Responsável técnico | buddy",
                        "CREA / ART | CREA | CREA / ART | buddy",
                    }));
    // In a fresh run nothing has been kept, so all five boxes start empty.
    EXPECT_EQ(answered.prefilled, kNothingGiven);
    EXPECT_TRUE(proceedIsDefault);
    EXPECT_EQ(focused, "OBRA");
    EXPECT_EQ(walk, QStringList({"CLIENTE", "LOCAL", "RESPONSAVEL", "CREA", "Continuar", "Cancelar",
                                 "OBRA", "CLIENTE"}));
    EXPECT_EQ(back, QStringList({"OBRA", "Cancelar", "Continuar", "CREA", "RESPONSAVEL", "LOCAL",
                                 "CLIENTE", "OBRA"}));
    // Esc: no save dialog, nothing said, nothing written or remembered; the
    // total was refreshed before the question.
    EXPECT_FALSE(answered.dialogShown);
    EXPECT_TRUE(answered.messageName.isEmpty());
    EXPECT_TRUE(folderFiles().isEmpty());
    // Not even the settings file is created when the question is escaped.
    EXPECT_FALSE(QFileInfo::exists(ui::SettingsFile()));
    EXPECT_EQ(text(Window::Budget, "ORCTOT"), "R$ 6.081,00");
    // The price keeps the text as typed, "250", not a reformatted value.
    EXPECT_EQ(text(Window::Budget, "PRECON"), "250");
}

TEST_F(ReportTest, CancelarWritesNothingAndKeepsNothingOfWhatWasTyped) {
    reachBudget();

    const Answered cancelled = clickReport(inFolder("memorial.pdf"), [](QDialog& dialog) {
        // Five values, two of them empty, so what is typed includes both filled and cleared boxes
        // before Cancelar.
        Fill(dialog, {"Obra desistida", "", "", "Fulano", "CREA 1"});
        Cancel(dialog);
    });

    // The question was asked, but Cancelar stops there: no save dialog and no message.
    EXPECT_TRUE(cancelled.identificationShown);
    EXPECT_FALSE(cancelled.dialogShown);
    EXPECT_TRUE(cancelled.messageName.isEmpty());
    EXPECT_TRUE(folderFiles().isEmpty());
    // Only "Continuar" keeps what was typed.
    EXPECT_EQ(clickReport({}, Cancel).prefilled, kNothingGiven);
}

TEST_F(ReportTest, EnterContinuesAndTheObraNamesTheFileAndHeadsTheMemorial) {
    reachBudget();
    // The em dash and accents show how the proposed file name is derived: lower case, accents
    // dropped, and each run of spaces and dashes becomes one "-", giving
    // "memorial-galpao-logistico-3-bloco-b".
    const QString work = "Galpão Logístico 3 — Bloco B";
    // Markup-like text, an ampersand and quotes must come out literally in the PDF, not read as
    // rich text.
    const QString client = "Armazéns & Cia <b>Sul</b> \"Ltda\" 'SC'";

    const Answered answered =
        clickReport(inFolder("memorial-galpao-logistico-3-bloco-b.pdf"), [&](QDialog& dialog) {
            // Only Obra and Cliente are typed; Local, Responsável técnico and CREA stay empty.
            Fill(dialog, {work, client});
            // In a box, Enter is the default button's.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });

    EXPECT_TRUE(answered.dialogShown);
    EXPECT_EQ(answered.proposedName, "memorial-galpao-logistico-3-bloco-b.pdf");
    // ASSERT, since the checks below read the file at that path.
    ASSERT_EQ(answered.messageName, "ReportSaved");
    const QString path = inFolder(answered.proposedName);
    const QString pdf = PdfText(path);
    EXPECT_TRUE(pdf.contains("Obra: " + work)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Cliente: " + client)) << pdf.toStdString();
    // The three empty items print their labels with nothing after them, so the text runs straight
    // from one label to the next and into the conclusion's heading.
    EXPECT_TRUE(pdf.contains("Local: Responsável técnico: CREA / ART: Conclusão"))
        << pdf.toStdString();
    // The title ends with the obra as typed, after a fixed heading.
    EXPECT_EQ(PdfWords(path).title, "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO — " + work);
}

TEST_F(ReportTest, ValuesComeBackWithinTheRunAndTheEngineerInTheNextRun) {
    reachBudget();
    // A comma and an "@" would make other kinds of value of a careless settings file.
    const QStringList saved = {"Galpão 3", "Armazéns Sul", "Itajaí, SC", "@Eng.ª Ana Lúcia",
                               "CREA-SC 12345/D, ART 2026-7"};
    // An empty Local among the given values checks that an empty box is kept as empty, not as the
    // earlier text.
    const QStringList given = {"Galpão 4", "Outro cliente", "", "Eng. Beltrano", "CREA-PR 999"};

    // First question of the run: nothing to pre-fill; "Continuar" then keeps all five values.
    const Answered first = clickReport(inFolder("primeiro.pdf"), Confirm(saved));
    ASSERT_EQ(first.messageName, "ReportSaved");
    EXPECT_EQ(first.prefilled, kNothingGiven);
    // All five come back in the same run, even when the save is then cancelled.
    const Answered second = clickReport({}, Confirm(given));
    EXPECT_EQ(second.prefilled, saved);
    EXPECT_TRUE(second.dialogShown);
    EXPECT_TRUE(second.messageName.isEmpty());
    // The values of the cancelled save come back, since they were confirmed with "Continuar"
    // before it.
    EXPECT_EQ(clickReport({}, Cancel).prefilled, given);
    // The two later questions wrote no file.
    EXPECT_EQ(folderFiles(), QStringList({"primeiro.pdf"}));

    // The next run: only who signed the last memorial saved, and its folder.
    const QString settings = QDir(config_.path()).filePath("varnelo/varnelo.ini");
    EXPECT_EQ(ui::SettingsFile(), settings);
    EXPECT_TRUE(QFileInfo(settings).isFile());
    restart();
    reachBudget();
    const Answered next = clickReport({}, Cancel);
    // After a restart only the engineer and the registration, indices 3 and 4, come back; Obra,
    // Cliente and Local do not.
    EXPECT_EQ(next.prefilled, QStringList({"", "", "", saved[3], saved[4]}));
    const Answered saving = clickReport({}, Confirm(given));
    // The save dialog opens in the folder where the last memorial was saved.
    EXPECT_EQ(saving.directory, QDir(folder_.path()).absolutePath());
}

// Settings only spare typing: whatever stands in their place, the memorial is
// written and nothing is said; only the pre-fill is lost, and settings are
// written again only where that is sound.
TEST_F(ReportTest, SettingsThatCannotBeUsedChangeNothingButThePrefill) {
    // Creates the parent folders first; true only when the file opens and every byte is written.
    const auto write = [](const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
#ifdef Q_OS_LINUX
    // mkfifo makes a named pipe with owner-only permissions; true only when both the folders and
    // the pipe are made.
    const auto fifo = [](const QString& path) {
        return QDir().mkpath(QFileInfo(path).absolutePath()) &&
               ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    // Moves the modification time an hour back, so the lock file looks old rather than freshly
    // taken.
    const auto age = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) &&
               file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                QFileDevice::FileModificationTime);
    };
#endif
    // Fixed seed, so the same 4096 bytes are written on every run.
    QByteArray garbage(4096, '\0');
    std::mt19937 random(15);
    for (char& byte : garbage) byte = char(random() % 256);
    // Starts as a valid section with the engineer's key, then more than 5 MiB of padding, so only
    // its size sets it apart.
    const QByteArray tooLarge =
        "[memorial]\nresponsavel_tecnico=Intruso\n" + QByteArray(5 * 1024 * 1024, ';') + "\n";
    struct Case {
        const char* what;
        // Sets the configuration folder up; the folder the program is to use,
        // or empty when the case cannot be made here.
        std::function<QString(const QString& config, const QString& file)> prepare;
        // When true, the program's settings are used again, so the engineer typed in the first run
        // is expected back after a restart.
        bool remembered;  // the engineer comes back in the next run
    };
    const Case cases[] = {
        {"random bytes",
         [&](const QString& config, const QString& file) {
             // Each prepare returns the configuration folder to use, or an empty string when the
             // setup could not be made, which makes the loop skip the case.
             return write(file, garbage) ? config : QString();
         },
         true},
        {"damaged file holding the keys",
         [&](const QString& config, const QString& file) {
             return write(file, "[memorial]\nresponsavel_tecnico=Intruso\ncrea_art=X\n[oops\n")
                        ? config
                        : QString();
         },
         true},
        {"values of other kinds",
         [&](const QString& config, const QString& file) {
             return write(file,
                          "[memorial]\nresponsavel_tecnico=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x3"
                          "xyz)\ncrea_art=a, b, c\npasta=@ByteArray(/)\n")
                        ? config
                        : QString();
         },
         true},
        {"text longer than a box holds",
         [&](const QString& config, const QString& file) {
             // 40000 characters for each value, far more than a box is given.
             return write(file, "[memorial]\nresponsavel_tecnico=" + QByteArray(40000, 'x') +
                                    "\ncrea_art=" + QByteArray(40000, 'y') + "\n")
                        ? config
                        : QString();
         },
         true},
        {"texts with control characters",
         [&](const QString& config, const QString& file) {
             return write(file,
                          "[memorial]\nresponsavel_tecnico=Eng \\x1b[31mAna\ncrea_art=CREA "
                          "\xE2\x80\xAE 1\npasta=/tmp\\n/x\n")
                        ? config
                        : QString();
         },
         true},
#ifdef Q_OS_LINUX
        // A pipe blocks its reader for good: whatever the program or Qt
        // would read there is passed over.
        {"pipe as the file",
         [&](const QString& config, const QString& file) {
             return fifo(file) ? config : QString();
         },
         false},
        {"pipe as the file's lock",
         [&](const QString& config, const QString& file) {
             return fifo(file + ".lock") ? config : QString();
         },
         false},
        {"stale lock whose remover is a pipe",
         [&](const QString& config, const QString& file) {
             // A lock file exists, is aged, and its remover path is a pipe; all three steps must
             // succeed or the case is skipped.
             return write(file + ".lock", "") && age(file + ".lock") && fifo(file + ".lock.rmlock")
                        ? config
                        : QString();
         },
         false},
        {"pipe as Qt's dialog state",
         [&](const QString& config, const QString& file) {
             // Qt's file dialog keeps QtProject.conf in the same folder as varnelo.ini.
             return fifo(QFileInfo(file).absolutePath() + "/QtProject.conf") ? config : QString();
         },
         true},
        {"pipe as the lock of Qt's dialog state",
         [&](const QString& config, const QString& file) {
             return fifo(QFileInfo(file).absolutePath() + "/QtProject.conf.lock") ? config
                                                                                  : QString();
         },
         true},
#endif
        {"file too large to be the program's",
         [&](const QString& config, const QString& file) {
             return write(file, tooLarge) ? config : QString();
         },
         false},
        {"folder in the file's place",
         [](const QString& config, const QString& file) {
             // A folder at the file's path, so the settings cannot be opened as a file.
             return QDir().mkpath(file) ? config : QString();
         },
         false},
        {"file in the settings folder's place",
         [&](const QString& config, const QString& file) {
             // A plain file where the settings folder should be, so varnelo.ini cannot be created
             // under it.
             return write(QFileInfo(file).absolutePath(), "x") ? config : QString();
         },
         false},
        {"lock that cannot be taken",
         [](const QString& config, const QString& file) {
             // A folder at the lock's path, so a lock file cannot be created there.
             return QDir().mkpath(file + ".lock") ? config : QString();
         },
         false},
        {"file that cannot be read",
         [&](const QString& config, const QString& file) {
             if (!write(file, "[memorial]\nresponsavel_tecnico=Intruso\n") ||
                 !QFile::setPermissions(file, {}))
                 return QString();
             // Nothing is unreadable to the administrator.
             return QFileInfo(file).isReadable() ? QString() : config;
         },
         false},
        {"settings folder that cannot be written",
         [](const QString& config, const QString& file) {
             // The folder is left readable and searchable but not writable.
             const QString folder = QFileInfo(file).absolutePath();
             if (!QDir().mkpath(folder) ||
                 !QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
                 return QString();
             // When the folder is still writable, as for the administrator, the case cannot be
             // made and is skipped.
             return QFileInfo(folder).isWritable() ? QString() : config;
         },
         false},
        {"no configuration folder",
         [](const QString& config, const QString&) { return config + "/nao-existe"; }, false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        // The same relative path as the real settings file, under a scratch folder of its own for
        // each case.
        const QString file = QDir(scratch.path()).filePath("varnelo/varnelo.ini");
        const QString config = c.prepare(scratch.path(), file);
        // An empty result means the case could not be set up here.
        if (config.isEmpty()) continue;
        // Set before restart, so the new run reads its settings from this folder.
        useConfigFolder(config);
        // Snapshot taken before the program starts, to show that an unusable setup is left
        // untouched.
        const QStringList before = Tree(scratch.path());
        restart();
        windows().Open(Window::Budget);
        // Named after how many files the folder already holds, "0.pdf", "1.pdf" and so on, so each
        // case writes a file of its own.
        const QString memorial = inFolder(QStringLiteral("%1.pdf").arg(folderFiles().size()));

        const Answered answered =
            clickReport(memorial, Confirm({"Obra", "", "", "Fulano", "CREA 1"}));

        // Whatever the settings hold, nothing of them is pre-filled.
        EXPECT_EQ(answered.prefilled, kNothingGiven);
        // The memorial is still saved, and the message is the usual one.
        EXPECT_EQ(answered.messageName, "ReportSaved");
        EXPECT_TRUE(QFileInfo(memorial).isFile());
        // Left as it was: nothing changed, nothing created.
        if (!c.remembered) {
            // Cases whose settings are not used again must not have anything written, created or
            // removed in the tree.
            EXPECT_EQ(Tree(scratch.path()), before);
        }
        // A second restart shows whether the engineer and registration of this run were stored.
        restart();
        windows().Open(Window::Budget);
        EXPECT_EQ(clickReport({}, Cancel).prefilled,
                  c.remembered ? QStringList({"", "", "", "Fulano", "CREA 1"}) : kNothingGiven);
        // What the scratch folder's removal needs.
        QFile::setPermissions(QFileInfo(file).absolutePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Read and write permission back on the file as well, so the scratch folder can be
        // removed.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(ReportTest, IdentificationPrintedAsTypedOrLeftToFillInByHand) {
    // Local is left empty, so its line keeps the rule to be filled in by hand.
    calc::Identification identification;
    identification.work = "Galpão Logístico 3";
    // Tags, quotes and an already escaped "&amp;" must print exactly as typed.
    identification.client = "Construtora A & B <b>Norte</b> \"Aço\" 'Sul' &amp; <i>x</i>";
    identification.engineer = "Eng.";
    // Thirty repetitions, long enough to wrap onto at least three lines of the cell.
    for (int i = 0; i < 30; ++i) identification.engineer += " Fulano de Tal";
    identification.registration = std::string(150, 'x');  // no place to break it
    // The report is built from the window fields with the identification passed in directly,
    // without the dialog.
    const calc::Report report = calc::BuildReport(windows().Fields(), identification);
    const QString path = inFolder("identificado.pdf");
    // A result that tests false means the PDF was written.
    ASSERT_FALSE(ui::WriteReportPdf(report, QDate(2026, 1, 2), "Liberation Sans", path));

    const QString pdf = PdfText(path);
    EXPECT_TRUE(
        pdf.contains("Obra: Galpão Logístico 3 Cliente: Construtora A & B <b>Norte</b> "
                     "\"Aço\" 'Sul' &amp; <i>x</i> Local: Responsável técnico: Eng. Fulano"))
        << pdf.toStdString();
    const PdfLayout layout = PdfWords(path);
    EXPECT_EQ(layout.title,
              "MEMORIAL DE CÁLCULO — PISO INDUSTRIAL DE CONCRETO — Galpão Logístico 3");

    // A filled item follows its label on the same line; an empty one keeps
    // its rule.
    const QStringList labels = {"Obra:", "Cliente:", "Local:", "Responsável", "CREA"};
    std::vector<PdfWord> label;
    for (const QString& text : labels) label.push_back(layout.find(text));
    // The conclusion box comes next, its frame a little above its heading.
    const PdfWord heading = layout.find("Conclusão");
    // The obra in the body, below the page's header that names it too.
    const auto inBody = std::find_if(layout.words.begin(), layout.words.end(), [](const auto& w) {
        // The header also names the obra; only a word below the body's top edge is the
        // identification's.
        return w.text == "Galpão" && w.box.top() > ui::ReportGeometry().body.top();
    });
    ASSERT_NE(inBody, layout.words.end());
    const PdfWord work = *inBody;
    // Value and label share a line, within half a point.
    EXPECT_NEAR(work.box.top(), label[0].box.top(), 0.5);
    const double column = work.box.left();
    // Values start to the right of "técnico:", the end of the longest label, so all values share
    // one column.
    EXPECT_GT(column, layout.find("técnico:").box.right());
    // 595 points is the width of an A4 page.
    const double pageRight = 595 - 52;  // the right margin is 18 mm
    const QImage page = FirstPage(path, inFolder("pagina"));
    ASSERT_FALSE(page.isNull());
    // Only Local, the third item, is empty and so keeps a rule.
    const bool ruled[] = {false, false, true, false, false};
    for (std::size_t i = 0; i < label.size(); ++i) {
        // Each item's band ends at the next label's top; the last ends 8 points above the
        // conclusion heading, so the frame over the heading is not taken for a rule.
        const double bottom = i + 1 < label.size() ? label[i + 1].box.top() : heading.box.top() - 8;
        EXPECT_EQ(RuleWithin(page, label[i].box.top(), bottom, column, pageRight), ruled[i])
            << labels[qsizetype(i)].toStdString();
    }
    // Long texts wrap within their cell, above the next item.
    std::set<double> lines;
    for (const PdfWord& word : layout.words) {
        // Only words on the first page, from the engineer's label down to the conclusion heading.
        if (word.page != 0 || word.box.top() < label[3].box.top() ||
            word.box.top() >= heading.box.top())
            continue;
        // Only the engineer's repeated name and the pieces of the registration are checked against
        // the column.
        if (word.text != "Fulano" && !word.text.startsWith("xxx")) continue;
        EXPECT_GE(word.box.left(), column - 0.5) << word.text.toStdString();
        EXPECT_LE(word.box.right(), pageRight) << word.text.toStdString();
        if (word.text == "Fulano") {
            lines.insert(word.box.top());
            // Each line of the engineer's name ends above the CREA label, so wrapped text does not
            // run into the next item.
            EXPECT_LT(word.box.bottom(), label[4].box.top());
        }
    }
    // At least three distinct line tops show that the engineer's name wrapped within its cell.
    EXPECT_GE(lines.size(), 3u);
    // Under the signature line at the end, the same items whole, by their labels.
    const int last =
        std::max_element(layout.words.begin(), layout.words.end(),
                         [](const PdfWord& a, const PdfWord& b) { return a.page < b.page; })
            ->page;
    const PdfWord date = layout.find("Data:");
    EXPECT_EQ(date.page, last);
    QString registration, signature;
    for (const PdfWord& word : layout.words) {
        // The registration may be broken across lines; its first-page pieces joined must give all
        // 150 characters.
        if (word.text.startsWith("xxx") && word.page == 0) registration += word.text;
        // Every word below "Data:" on the last page, joined with spaces, is the block under the
        // signature line.
        if (word.page == last && word.box.top() > date.box.top()) signature += word.text + " ";
    }
    EXPECT_EQ(registration, QString(150, 'x'));
    QString engineer = QStringLiteral("Responsável técnico: Eng.");
    for (int i = 0; i < 30; ++i) engineer += " Fulano de Tal";
    EXPECT_TRUE(signature.startsWith(engineer + " CREA / ART: xxx")) << signature.toStdString();
    // All 150 characters, and no more, appear under the signature.
    EXPECT_EQ(signature.count('x'), 150) << signature.toStdString();
}

// The memorial names the design file it was written from and carries the
// design itself: extracted, it opens and gives the same memorial.
TEST_F(ReportTest, MemorialCarriesItsDesign) {
    // Runs a command-line tool, expects it to succeed, and returns its output as text, empty on
    // failure.
    const auto run = [](const QString& program, const QStringList& arguments) {
        QString error;
        const auto output = RunPoppler(program, arguments, error);
        EXPECT_TRUE(output) << error.toStdString();
        return QString::fromUtf8(output.value_or(QByteArray()));
    };
    // The whole file, or an empty array when it cannot be opened.
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The memorial's text; its dates are those of the day it is written.
    const auto memorialText = [](const QString& path) {
        // A date such as 09/03/2026 becomes "dd/mm/aaaa", so memorials written on different days
        // compare equal.
        return PdfText(path).replace(QRegularExpression("\\d\\d/\\d\\d/\\d{4}"), "dd/mm/aaaa");
    };
    reachBudget();
    enterPrices("250", "1,5");
    const QStringList given = {"Galpão B", "Armazéns Sul", "Itajaí", "Eng.ª Ana", "CREA 1"};
    // An empty path cancels the save dialog, so no message is shown and nothing is written, but
    // the identification is kept for this run.
    ASSERT_FALSE(clickReport({}, Confirm(given)).messageName.size());

    // Without a file: no line, the design attached as projeto.varnelo.
    ASSERT_EQ(clickReport(inFolder("sem-arquivo.pdf")).messageName, "ReportSaved");
    // An unsaved design has no file to name, so the line is left out.
    EXPECT_FALSE(PdfText(inFolder("sem-arquivo.pdf")).contains("Arquivo do projeto"));
    // pdfdetach -list numbers the attachments; the unsaved design is attached as projeto.varnelo.
    EXPECT_TRUE(
        run("pdfdetach", {"-list", inFolder("sem-arquivo.pdf")}).contains("1: projeto.varnelo"));

    // Saved, the design names its file; the identification came with it.
    ui::Form* budget = form(Window::Budget);
    budget->activateWindow();
    // Ctrl+S must reach the budget window, so it has to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(budget));
    const Answered saved =
        answer([budget] { QTest::keyClick(budget->focusWidget(), Qt::Key_S, Qt::ControlModifier); },
               inFolder("galpao-b.varnelo"));
    EXPECT_EQ(saved.proposedName, "galpao-b.varnelo");
    // The saved bytes are kept to compare with what is extracted from the memorial.
    const QByteArray design = read(inFolder("galpao-b.varnelo"));
    ASSERT_FALSE(design.isEmpty());
    const Answered first = clickReport(inFolder("m1.pdf"));
    ASSERT_EQ(first.messageName, "ReportSaved");
    // The identification confirmed earlier in this run is pre-filled.
    EXPECT_EQ(first.prefilled, given);
    const QString written = memorialText(inFolder("m1.pdf"));
    EXPECT_TRUE(
        written.contains("CREA / ART: CREA 1 Arquivo do projeto: galpao-b.varnelo Conclusão"))
        << written.toStdString();
    // qpdf --check reports no structural errors in the PDF that now carries the attachment.
    EXPECT_TRUE(run("qpdf", {"--check", inFolder("m1.pdf")})
                    .contains("No syntax or stream encoding errors"));
    EXPECT_TRUE(run("pdfdetach", {"-list", inFolder("m1.pdf")}).contains("1: galpao-b.varnelo"));
    // The attachment's MIME type, with "/" escaped as "#2F" as PDF names require; " ?" allows a
    // space before the name.
    EXPECT_TRUE(QString::fromLatin1(read(inFolder("m1.pdf")))
                    .contains(QRegularExpression("/Subtype ?/application#2Fx-varnelo")));
    ASSERT_TRUE(QDir(folder_.path()).mkdir("extraido"));
    const QString extracted = inFolder("extraido/galpao-b.varnelo");
    // Attachment 1 is the design, saved into the extraido folder.
    run("pdfdetach", {"-save", "1", "-o", extracted, inFolder("m1.pdf")});
    // Byte for byte the design file that was saved.
    EXPECT_EQ(read(extracted), design);

    // Changed since: said so, and the design attached is the one on screen.
    // "1,5" made "1,50": the same price, another text.
    QTest::keyClick(control(Window::Budget, "PREACO"), Qt::Key_End);
    QTest::keyClicks(control(Window::Budget, "PREACO"), "0");
    ASSERT_EQ(clickReport(inFolder("m2.pdf")).messageName, "ReportSaved");
    EXPECT_TRUE(PdfText(inFolder("m2.pdf"))
                    .contains("Arquivo do projeto: galpao-b.varnelo (alterado depois de salvo; o "
                              "projeto exato vai anexo) Conclusão"));
    run("pdfdetach",
        {"-save", "1", "-o", inFolder("extraido/alterado.varnelo"), inFolder("m2.pdf")});
    const QByteArray changed = read(inFolder("extraido/alterado.varnelo"));
    // The attachment is the design on screen, not the file on disk.
    EXPECT_NE(changed, design);
    EXPECT_TRUE(changed.contains("\"PREACO\": \"1,50\""));

    // Opened in a new run, the extracted design gives the same memorial.
    restart();
    // Opened in a fresh run, so everything shown comes from the extracted file.
    ui::OpenProjectFile(windows(), *form(Window::Main), extracted);
    windows().Open(Window::Budget);
    const Answered again = clickReport(inFolder("m3.pdf"));
    ASSERT_EQ(again.messageName, "ReportSaved");
    // After a restart, settings bring back only the engineer and registration, so Obra, Cliente
    // and Local here come from the extracted design.
    EXPECT_EQ(again.prefilled, given);
    // With dates normalized, the text matches the memorial written from the saved design.
    EXPECT_EQ(memorialText(inFolder("m3.pdf")), written);
}

}  // namespace
