/*
 * Answers CAlert's calls without a window: each call turns its texts into UTF-8, builds a record
 * and hands it to the running host's Alerts, which takes the next queued answer or else the
 * default button. The record is kept together with the answer it got, while an alert silenced by
 * its ID answers its default and leaves no record. Button numbers count from 1, but the button
 * texts sit in an array counted from 0.
 */
#include "Alerts.h"

#include "Host.h"
#include "HostLog.h"
#include "Utf8Text.h"
#include "lintel/CAlert.h"

namespace lintel {
namespace {

// Translates a copy because the caller's string is const; the length is passed along, so the view
// does not depend on a terminating null.
std::string text(const TSString& value) {
    TSString translated(value);
    translated.Translate();
    return encodeUtf8(
        std::wstring_view(translated.GrabTString(), static_cast<std::size_t>(translated.UnitLength())));
}

// An alertID of 0 marks an alert that cannot be silenced: show() never puts 0 into the silenced
// set.
Alerts::Shown alertOf(LintelAlertKind kind, const TSString& message, std::array<std::string, 3> buttons,
                      std::int16_t defaultButton, std::uint32_t alertID = 0) {
    return {kind, text(message), std::move(buttons), defaultButton, alertID};
}

std::string okText() { return text(TSString(L"OK")); }

// Alerts need a running host; without one they answer the default unseen.
template <class Show>
std::int16_t withHost(std::int16_t fallback, Show&& show) {
    // The callable runs only with a host, so texts built inside it are not translated without one.
    Host* host = Host::current();
    return host ? show(host->alerts()) : fallback;
}

}  // namespace

// True only when a queued answer names a button that has a text; on false, neither the alert nor
// dontShowAgain has been changed.
bool Alerts::takeAnswer(Shown& alert, bool& dontShowAgain) {
    if (answers_.empty()) return false;
    const Answer answer = answers_.front();
    // Taken off the queue before it is checked, so an answer that fits no button is used up and
    // cannot hold up the alerts after it.
    answers_.pop_front();
    // The range test guards the index. With only "OK" in buttons[0], answer 1 is taken, answer 2
    // finds buttons[1] empty, and answer 4 never reaches the array.
    const bool exists = answer.button >= 1 && answer.button <= 3 && !alert.buttons[answer.button - 1].empty();
    if (!exists) {
        hostLog().note("alert answer " + std::to_string(answer.button) + " names no button of \"" +
                       alert.message + "\"; the default was taken");
        return false;
    }
    alert.answer = answer.button;
    dontShowAgain = answer.dontShowAgain;
    return true;
}

std::int16_t Alerts::show(Shown alert) {
    bool dontShowAgain = false;
    alert.answered = takeAnswer(alert, dontShowAgain);
    if (!alert.answered) alert.answer = alert.defaultButton;
    // Silencing takes effect from the next showUnlessSilenced; this alert is still recorded below.
    if (dontShowAgain && alert.alertID != 0) silenced_.insert(alert.alertID);
    shown_.push_back(alert);
    return alert.answer;
}

// A silenced alert answers its default, whatever button was chosen when it was silenced, and
// leaves the answer queue as it is.
std::int16_t Alerts::showUnlessSilenced(Shown alert) {
    return silenced_.contains(alert.alertID) ? alert.defaultButton : show(std::move(alert));
}

void Alerts::clear() {
    answers_.clear();
    shown_.clear();
    silenced_.clear();
}

}  // namespace lintel

using lintel::Alerts;

// The last argument is unnamed and has no effect on the alert.
std::int16_t CAlert::ModalAlert(const TSString& message, const TSString& button1, const TSString& button2,
                                const TSString& button3, std::int16_t defaultButton, std::int16_t) {
    return lintel::withHost(defaultButton, [&](Alerts& alerts) {
        return alerts.show(lintel::alertOf(
            kLintelModalAlert, message, {lintel::text(button1), lintel::text(button2), lintel::text(button3)},
            defaultButton));
    });
}

std::int16_t CAlert::ErrorAlert(const TSString& message) {
    return lintel::withHost(1, [&](Alerts& alerts) {
        return alerts.show(lintel::alertOf(kLintelErrorAlert, message, {lintel::okText(), "", ""}, 1));
    });
}

std::int16_t CAlert::WarningAlert(const TSString& message) {
    return lintel::withHost(1, [&](Alerts& alerts) {
        return alerts.show(lintel::alertOf(kLintelWarningAlert, message, {lintel::okText(), "", ""}, 1));
    });
}

std::int16_t CAlert::WarningAlertWithDontShowAgain(std::uint32_t alertID, const TSString& message) {
    return lintel::withHost(1, [&](Alerts& alerts) {
        return alerts.showUnlessSilenced(lintel::alertOf(kLintelWarningAlertWithDontShowAgain, message,
                                                         {lintel::okText(), "", ""}, 1, alertID));
    });
}

std::int16_t CAlert::WarningAlertWithDontShowAgain(std::uint32_t alertID, const TSString& message,
                                                   std::uint8_t dontShowAgainBox, std::int32_t buttonSet,
                                                   const TSString& button1, const TSString& button2,
                                                   const TSString& button3, std::int16_t defaultButton) {
    // Starts from the set's own texts and lets each non-empty argument replace its slot. With
    // buttonSet 2 and only button1 given as "Save", the result is "Save", empty, "Cancel", so
    // Cancel is button 3.
    std::array<std::string, 3> buttons{lintel::okText(), "", buttonSet == 2 ? lintel::text(TSString(L"Cancel")) : ""};
    const TSString* given[] = {&button1, &button2, &button3};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (!given[i]->IsEmpty()) buttons[i] = lintel::text(*given[i]);
    return lintel::withHost(defaultButton, [&](Alerts& alerts) {
        // Without the box the alert goes out with ID 0 through show(), so it appears even if its
        // ID was silenced earlier, and a queued dontShowAgain silences nothing.
        Alerts::Shown alert = lintel::alertOf(kLintelWarningAlertWithDontShowAgain, message, buttons, defaultButton,
                                              dontShowAgainBox ? alertID : 0);
        return dontShowAgainBox ? alerts.showUnlessSilenced(std::move(alert)) : alerts.show(std::move(alert));
    });
}
