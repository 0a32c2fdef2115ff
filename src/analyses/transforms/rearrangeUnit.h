// The Edit menu's Rearrange commands: transpose, sorting, value pairs and observations to
// matrices, stacking grouped rows and folding grouped columns or rows into single rows. Each
// reshapes the main grid and records one undo state of the whole grid.
#pragma once

class TmainForm;

void MenuItemTransposeClick(TmainForm& main);
void MenuItemGroupcolMultiClick(TmainForm& main);
void MenuItemGrouprowMultivarClick(TmainForm& main);
void MenuItemNomtoContingClick(TmainForm& main);
void MenuItemStackGroupsClick(TmainForm& main);
void MenuItemValuePairsClick(TmainForm& main);
void sortascMenuItemClick(TmainForm& main);
void MenuItemSortdescClick(TmainForm& main);
