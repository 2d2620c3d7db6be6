// The design open in the program, as a document: the file it was last
// saved to or opened from, what that file holds, and whether the windows
// still hold it, shown in the calculation windows' titles
// ("p1.varnelo* — VARNELO"). What the windows hold is read through the window
// framework as the calculations would read it; the memorial's
// identification, the study's inputs and the row it applied are the
// document's own, which the study window keeps up to date.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>
#include <optional>
#include <string>

#include "calc/report.h"
#include "ui/framework/window_manager.h"
#include "ui/project/project_file.h"

namespace ui {

class ProjectDocument : public QObject {
    Q_OBJECT
  public:
    // The run's one document, made on first use: a design never saved.
    static ProjectDocument& Of(WindowManager& windows);

    // The design's file, or empty when it has none.
    const QString& path() const { return path_; }
    // The file's name with its extension, or "sem título".
    QString name() const { return NameOf(path_); }
    static QString NameOf(const QString& path);

    // The design as the windows hold it now, with its identification.
    Project Current() const;
    // The same as the bytes of its file.
    QByteArray CurrentBytes() const { return ProjectFileBytes(Current()); }
    // It differs from its file, or, without one, from a design never saved.
    bool modified() const { return modified_; }

    const std::optional<calc::Identification>& identification() const { return identification_; }
    void SetIdentification(const calc::Identification& identification);

    using Texts = std::map<std::string, std::string>;
    const std::optional<Texts>& study() const { return study_; }
    void SetStudy(const Texts& study);
    const std::optional<Texts>& applied() const { return applied_; }
    void SetApplied(const Texts& applied);

    // `saved`, the design as it was, is now what `path` holds.
    void Saved(const QString& path, const Project& saved);
    // Puts `project` into the windows as the design `path` holds.
    void Restore(const Project& project, const QString& path);
    // Puts `project` into the windows as a design not saved, meant for
    // `path` (or for no file), that differs from it until saved.
    void RestoreUnsaved(const Project& project, const QString& path);

  signals:
    // The design, its file or whether it differs from it may have changed.
    void Changed();
    // Another design (or the same one again) was put into the windows.
    void Restored();

  private:
    explicit ProjectDocument(WindowManager& windows);
    void Fill(const Project& project);
    void Update();

    WindowManager& windows_;
    QString path_;
    std::optional<Project> saved_;  // none: a design that differs from any file
    std::optional<calc::Identification> identification_;
    std::optional<Texts> study_;
    std::optional<Texts> applied_;
    bool modified_ = false;
    bool filling_ = false;
    QString title_;  // as the windows show it
    bool titleModified_ = false;
};

}  // namespace ui
