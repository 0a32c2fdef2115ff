// The Transform menu's value transforms: Log, Subtract mean, Remove trend, Convert to ranks and
// Row percentage. Each takes the selection, computes (valuetransformsCalc), writes every result
// into the cell its value came from and records one undo state.
#pragma once

class TmainForm;

void MenuItemLogtransClick(TmainForm& main);
void MenuItemSubtractmeanClick(TmainForm& main);
void MenuItemRemovetrendClick(TmainForm& main);
void MenuItemRankClick(TmainForm& main);
void MenuItemRowpercClick(TmainForm& main);
