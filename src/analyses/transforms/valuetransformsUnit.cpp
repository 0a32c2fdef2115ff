#include "analyses/transforms/valuetransformsUnit.h"

#include "analyses/transforms/valuetransformsCalc.h"
#include "main/gridchange.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

namespace {

using Transform = valuetransforms::ValueEdits (*)(const Tmyarray&);

// Takes the selection, runs the transform and writes its values back (15 significant digits)
// as one undo step; a failed check shows its box and leaves the grid as it was.
void runTransform(TmainForm& main, Transform transform) {
    TmyarrayP arr;
    if (!main.getarray(arr)) return;
    const valuetransforms::ValueEdits edits = transform(*arr);
    if (!edits.error.isEmpty()) {
        refuse(edits.error);
        return;
    }
    GridChange change(main);
    for (const valuetransforms::CellValue& c : edits.cells)
        main.MainGrid->setCells(arr->datacolnums[std::size_t(c.j)], arr->firstrow + c.i - 1,
                                gridNumberText(c.value, 15));
    change.commit(true);
}

}  // namespace

void MenuItemLogtransClick(TmainForm& main) {
    runTransform(main, valuetransforms::logTransform);
}

void MenuItemSubtractmeanClick(TmainForm& main) {
    runTransform(main, valuetransforms::subtractMean);
}

void MenuItemRemovetrendClick(TmainForm& main) {
    runTransform(main, valuetransforms::removeTrend);
}

void MenuItemRankClick(TmainForm& main) {
    runTransform(main, valuetransforms::ranks);
}

// Like the other transforms, one undo step that marks the table as changed.
void MenuItemRowpercClick(TmainForm& main) {
    runTransform(main, valuetransforms::rowPercentage);
}
