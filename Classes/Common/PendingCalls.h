#pragma once
// TEMPORARY private adapter: calls into parts of the game that are not built yet. Each
// function has the shape of the interface it stands for and only logs until that interface
// lands; then its callers call the real one and the function goes away. Used by SimFunc only.
namespace common::pending {

// DailyBonusDialogCreator::createLayer() followed by show()
void showDailyBonusDialog();

}  // namespace common::pending
