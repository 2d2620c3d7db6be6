/*
 * Keeps one ProjectDocument per window manager, found as its named child, that compares what the
 * windows show, plus the identification, study and applied texts, with the last saved or opened
 * design. Each FieldsChanged and each setter calls Update, which recomputes modified, gives every
 * project window the title and marker, and emits Changed. Filling from a project is one batch,
 * with updates held back until the end.
 */
#include "ui/project/project_document.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace ui {

namespace {

constexpr const char* kObjectName = "ProjectDocument";

}  // namespace

ProjectDocument& ProjectDocument::Of(WindowManager& windows) {
    // Created on first request as a child of the window manager, so later calls find the same
    // instance and it is destroyed with the manager.
    if (auto* document = windows.findChild<ProjectDocument*>(QString::fromLatin1(kObjectName),
                                                             Qt::FindDirectChildrenOnly))
        return *document;
    return *new ProjectDocument(windows);
}

ProjectDocument::ProjectDocument(WindowManager& windows)
    : QObject(&windows), windows_(windows), saved_(InitialProject()) {
    setObjectName(QString::fromLatin1(kObjectName));
    connect(&windows, &WindowManager::FieldsChanged, this, &ProjectDocument::Update);
    Update();
}

QString ProjectDocument::NameOf(const QString& path) {
    return path.isEmpty() ? QStringLiteral("sem título") : QFileInfo(path).fileName();
}

Project ProjectDocument::Current() const {
    Project project;
    for (calc::Window window : ProjectWindows()) {
        auto& texts = project.texts[calc::WindowName(window)];
        for (const Control* field : WindowManager::FieldsOf(window))
            texts[field->name] = windows_.Text({window, field->name});
    }
    for (const calc::FieldRef& message : ProjectMessages())
        project.shown[ShownKey(message)] = windows_.Shown(message);
    project.identification = identification_;
    project.study = study_;
    project.applied = applied_;
    return project;
}

void ProjectDocument::SetIdentification(const calc::Identification& identification) {
    identification_ = identification;
    Update();
}

void ProjectDocument::SetStudy(const Texts& study) {
    if (study_ == study) return;
    study_ = study;
    Update();
}

void ProjectDocument::SetApplied(const Texts& applied) {
    applied_ = applied;
    Update();
}

void ProjectDocument::Saved(const QString& path, const Project& saved) {
    path_ = path;
    saved_ = saved;
    Update();
}

void ProjectDocument::Restore(const Project& project, const QString& path) {
    Fill(project);
    path_ = path;
    saved_ = project;
    Update();
    emit Restored();
}

void ProjectDocument::RestoreUnsaved(const Project& project, const QString& path) {
    Fill(project);
    path_ = path;
    // With nothing saved, the restored design counts as modified until it is saved, even if
    // nothing is changed.
    saved_.reset();
    Update();
    emit Restored();
}

void ProjectDocument::Fill(const Project& project) {
    // One update when all is in place, not one per field.
    filling_ = true;
    const auto filled = qScopeGuard([this] { filling_ = false; });
    const Project initial = InitialProject();
    for (calc::Window window : ProjectWindows()) {
        const std::string name = calc::WindowName(window);
        // `at` throws when the project lacks a window or message entry, so a project must carry
        // every window and message key.
        const auto& texts = project.texts.at(name);
        bool asDesigned = texts == initial.texts.at(name);
        for (const calc::FieldRef& message : ProjectMessages())
            if (message.window == window)
                asDesigned = asDesigned && project.shown.at(ShownKey(message)) ==
                                               initial.shown.at(ShownKey(message));
        // A window not loaded reads as its design has it already.
        if (asDesigned && !windows_.Find(window)) continue;
        for (const Control* field : WindowManager::FieldsOf(window))
            windows_.SetText({window, field->name}, texts.at(field->name));
        for (const calc::FieldRef& message : ProjectMessages())
            if (message.window == window)
                windows_.SetShown(message, project.shown.at(ShownKey(message)));
    }
    identification_ = project.identification;
    study_ = project.study;
    applied_ = project.applied;
}

void ProjectDocument::Update() {
    if (filling_) return;
    // Modified when nothing was saved or the snapshot differs; typing a value and then the old one
    // back makes the design unmodified again.
    modified_ = !saved_ || Current() != *saved_;
    // A design with no file gets an empty title, and then no modified marker is shown.
    const QString title = path_.isEmpty() ? QString() : name() + QStringLiteral("[*]");
    if (title != title_ || modified_ != titleModified_) {
        title_ = title;
        titleModified_ = modified_;
        for (calc::Window window : ProjectWindows())
            windows_.SetTitle(window, title, !title.isEmpty() && modified_);
    }
    emit Changed();
}

}  // namespace ui
