/*
 * Copies an action's settings field by field out of the document's record and back, converting
 * texts, the anchor's UID and the synchronous flag on the way; the two functions mirror each
 * other, so a setting added to one has to be added to the other or it is lost on a round trip.
 */
#include "ActionSettings.h"

#include "TextConversion.h"

namespace model {

BehaviorSettings settingsOf(const ActionRecord& record) {
    const hostdoc::ButtonAction& action = record.action;
    BehaviorSettings settings;
    settings.url = hostText(action.url);
    settings.documentPath = hostText(action.documentPath);
    settings.destination = hostText(action.destination);
    settings.page = record.page;
    for (const auto& [name, state] : action.fields) settings.fields.emplace_back(hostText(name), state);
    settings.sound = record.sound;
    settings.playOption = action.playOption;
    settings.volume = action.volume;
    settings.synchronous = action.synchronous ? kTrue : kFalse;
    settings.zoom = action.zoom;
    settings.viewSetting = action.viewSetting;
    settings.pageNumber = action.pageNumber;
    settings.movie = record.movie;
    settings.anchor = UID(action.anchor);
    return settings;
}

void applySettings(const BehaviorSettings& settings, ActionRecord& record) {
    hostdoc::ButtonAction& action = record.action;
    action.url = ToUTF8(settings.url);
    action.documentPath = ToUTF8(settings.documentPath);
    action.destination = ToUTF8(settings.destination);
    record.page = settings.page;
    // emplace_back appends, so without the clear the fields the record already had would stay
    // ahead of the new ones.
    action.fields.clear();
    for (const auto& [name, state] : settings.fields) action.fields.emplace_back(ToUTF8(name), state);
    record.sound = settings.sound;
    action.playOption = settings.playOption;
    action.volume = settings.volume;
    // Any value but kFalse counts as true.
    action.synchronous = settings.synchronous != kFalse;
    action.zoom = settings.zoom;
    action.viewSetting = settings.viewSetting;
    action.pageNumber = settings.pageNumber;
    record.movie = settings.movie;
    action.anchor = settings.anchor.Get();
}

}  // namespace model
