#pragma once
// The store keys of one selling cell of an office, read through store references: the office view
// and the day's sales read them every day.
#include "store/Keys.h"
#include "store/StateStore.h"

struct CellRefs {
  StateStore::IntRef available, bought, id;
  StateStore::LongRef daily, total;

  CellRefs() = default;
  CellRefs(int kind, int cell)
      : available(keys::Cell(kind, keys::CellField::Available, cell)),
        bought(keys::Cell(kind, keys::CellField::Bought, cell)),
        id(keys::Cell(kind, keys::CellField::Id, cell)),
        daily(keys::Cell(kind, keys::CellField::DailyEarned, cell)),
        total(keys::Cell(kind, keys::CellField::TotalEarned, cell)) {}
};
