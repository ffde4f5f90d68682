// The Movie action's panel: the document's movies and the four play options,
// kept in step with the action's movie and option. A movie no longer in the
// document shows as none chosen, and is replaced by no movie once the panel
// writes.
#include "BehaviorsTreeViewAdapter.h"
#include "CBehaviorPanelObserver.h"
#include "FormFieldUIUtils.h"
#include "MovieListElement.h"
#include "NumberedChoices.h"
#include "lintel/ISelection.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IListControllers.h"
#include "trellis/ListControlDataOf.h"

using DropDownListControlDataOf_MovieListElement = DropDownListControlDataOf<knobwell::MovieListElement>;
// The data behind the movie drop-down. Its element type must be the one movies() asks the widget
// for.
REGISTER_IMPLEMENTATION(DropDownListControlDataOf_MovieListElement, 0x1591B, false);

namespace {

using knobwell::MovieListElement;

constexpr WidgetID kMovieList = 0x1592A, kOptionList = 0x1592C;

// The order here is the order of the rows, while the number beside each key is what the action
// stores.
constexpr knobwell::NumberedChoice kPlayOptions[] = {{L"$$$/Dialog/Behaviors/Movie/Play", 0},
                                                     {L"$$$/Dialog/Behaviors/Movie/Stop", 1},
                                                     {L"$$$/Dialog/Behaviors/Movie/Pause", 2},
                                                     {L"$$$/Dialog/Behaviors/Movie/Resume", 3}};

// Loading carries values from the action to the two drop-downs and applying carries them back. The
// widgets are looked up again on each call, so no widget pointer outlives a call.
class MovieBehaviorPanelObserver final : public CBehaviorKindPanelObserver {
public:
    using CBehaviorKindPanelObserver::CBehaviorKindPanelObserver;

protected:
    InputWidgets GetInputWidgets() const override {
        return {{kMovieList, kDropDownProtocol}, {kOptionList, kDropDownProtocol}};
    }
    void LoadFromBehavior(IBehaviorData* action) override;
    bool16 ApplyToBehavior(IBehaviorData* action) override;

private:
    // The rows and the selection are two interfaces of one widget, so an index from movieChooser()
    // is a row number in this list.
    InterfacePtr<IListControlDataOf<MovieListElement>> movies() const {
        return knobwell::QueryOwnOrRelatedWidget<IListControlDataOf<MovieListElement>>(Boss(), kMovieList);
    }
    InterfacePtr<IDropDownListController> movieChooser() const {
        return knobwell::QueryOwnOrRelatedWidget<IDropDownListController>(Boss(), kMovieList);
    }
    void fillMovies() const;
};

// The movies of the active selection's document, in the document's order.
void MovieBehaviorPanelObserver::fillMovies() const {
    const auto list = movies();
    if (!list) return;
    // Cleared before the document is looked for, so without an active target or a movie list the
    // drop-down ends up empty instead of showing earlier movies.
    list->Clear(kTrue);
    const auto target = knobwell::QueryActiveTarget();
    IDataBase* database = target ? target->GetDataBase() : nullptr;
    const InterfacePtr<IMovieList> document(
        database ? static_cast<IMovieList*>(database->Instantiate(kRootUID, kMovieListIID)) : nullptr);
    if (!document) return;
    for (const UID movie : document->GetMovies())
        list->Add(MovieListElement{UIDRef{database, movie}}, IListControlData::kEnd, kTrue);
}

void MovieBehaviorPanelObserver::LoadFromBehavior(IBehaviorData* action) {
    // The nested call gets a non-null action, so it goes only one level deep. With no action
    // selected, both drop-downs keep what they show.
    if (!action) {
        const auto selected = knobwell::QueryActionData(knobwell::GetCurrentAction(Boss()));
        if (selected) LoadFromBehavior(selected.get());
        return;
    }
    // Has to come before the search below, which must see the movies the document holds now.
    fillMovies();
    const auto list = movies();
    const auto chooser = movieChooser();
    if (list && chooser) {
        // With movies 12, 15 and 19 in the list and 15 in the action, found becomes 1; with 20 in
        // the action it stays -1, which selects nothing.
        std::int32_t found = -1;
        for (std::int32_t n = 0; found < 0 && n < list->Length(); ++n)
            if (list->Get(n).movie.uid == action->GetMovie()) found = n;
        if (chooser->GetSelected() != found) chooser->Select(found, kTrue, kFalse);
    }
    knobwell::FillNumberedChoices(Boss(), kOptionList, kPlayOptions);
    knobwell::SelectNumberedChoice(Boss(), kOptionList, action->GetPlayOption());
}

// A new movie rewrites the option too; with no option chosen the action's
// option stays.
bool16 MovieBehaviorPanelObserver::ApplyToBehavior(IBehaviorData* action) {
    const auto list = movies();
    const auto chooser = movieChooser();
    if (!action || !list || !chooser) return kFalse;
    bool changed = false;
    const std::int32_t selected = chooser->GetSelected();
    // No selection, or an index past the rows, gives kInvalidUID, and writing that takes the movie
    // out of the action.
    const UID chosen = selected >= 0 && selected < list->Length() ? list->Get(selected).movie.uid : kInvalidUID;
    if (chosen != action->GetMovie()) {
        action->SetMovie(chosen);
        changed = true;
    }
    std::int32_t option = 0;
    // When the movie has changed and the option is 2 both here and in the action, 2 is still
    // written again; with the movie unchanged it is not.
    if (knobwell::SelectedNumberedChoice(Boss(), kOptionList, option) &&
        (changed || option != action->GetPlayOption())) {
        action->SetPlayOption(option);
        changed = true;
    }
    return changed ? kTrue : kFalse;
}

}  // namespace

REGISTER_IMPLEMENTATION(MovieBehaviorPanelObserver, 0x159EF, false);
