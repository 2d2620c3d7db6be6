// TABELA: each plate division's cheapest floor, a row a division, sortable
// by any column by the value it shows rather than its text.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

#include "calc/study/study.h"

namespace ui {

class StudyTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // What a column is sorted by.
    static constexpr int kSortRole = Qt::UserRole;

    void SetRows(std::vector<calc::StudyRow> rows);
    const calc::StudyRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<calc::StudyRow> rows_;
    std::vector<std::vector<QString>> cells_;
};

// The view over a sorting proxy of a StudyTableModel.
QTableView* NewStudyTable(QWidget* parent);

// Shows the rows in the study's order (cheapest first).
void ShowStudyRows(QTableView& table, std::vector<calc::StudyRow> rows);

// Each column as wide as its title and numbers.
void FitStudyColumns(QTableView& table);

// The rows in the order the view shows them now.
std::vector<calc::StudyRow> StudyRowsAsShown(const QTableView& table);

// The selected row, else the first shown; null for an empty table.
const calc::StudyRow* ChosenStudyRow(const QTableView& table);

}  // namespace ui
