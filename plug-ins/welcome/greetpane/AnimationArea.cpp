#include "greetpane/AnimationArea.h"

#include "greetpane/WelcomeIDs.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSString.h"
#include "trellis/IPanelControlData.h"

namespace greetpane {

IAnimationWidget* queryAnimationArea(ITSUnknown* dialog) {
    const InterfacePtr<IPanelControlData> children(dialog, IPanelControlData::kDefaultIID);
    ITSUnknown* widget = children ? children->FindWidget(kAnimationAreaWidget) : nullptr;
    if (!widget) return nullptr;
    return static_cast<IAnimationWidget*>(widget->QueryInterface(IAnimationWidget::kDefaultIID));
}

void playDynamicArea(IAnimationWidget& area, const DynamicAreaChoice& choice) {
    // A URL or a path is a name of its own, never a key of the string tables.
    TSString movie(choice.movie.c_str());
    movie.SetTranslatable(kFalse);
    area.LoadMovie(movie, choice.movieFlag ? kTrue : kFalse);
    if (choice.fallbackPicture) area.SetFallbackPicture(kGreetpanePlugin, kFallbackPictureId);
}

}  // namespace greetpane
