#pragma once

#include "tsmodule/TS65State.h"

class Element;
class KTTableBuilder;

// The rows of the table the support's table object converter is making, one
// per child state, read from its stream as they are pulled; then, once, its
// merged cells when it has any.
class KTTableRowListState : public TS65State {
public:
    void Init() override;
    Element* CreateElement() override;
    TS65State* NextChildState() override;

private:
    KTTableBuilder* fBuilder = nullptr;
    bool fMergedCellsOffered = false;
};

// A row just read, answered as this state's element.
class KTTableRowState : public TS65State {
public:
    explicit KTTableRowState(Element* row) : fRow(row) {}
    ~KTTableRowState() override;
    Element* CreateElement() override;

private:
    Element* fRow;
};

// The table's merged cells, answered as this state's element.
class KTTableMergeCellState : public TS65State {
public:
    explicit KTTableMergeCellState(Element* cells) : fCells(cells) {}
    ~KTTableMergeCellState() override;
    Element* CreateElement() override;

private:
    Element* fCells;
};
