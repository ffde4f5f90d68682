#pragma once

// What a boss's text-target server and the text panels tell each other on the
// boss's subject: requests go to the server under kTextTargetRequestProtocol,
// the server's news goes out under kTextTargetNewsProtocol with a target
// (ITextTargetAttributes*) as the changed-by value.
#include "lintel/ids.h"

inline constexpr TSIID kTextTargetRequestProtocol{0xE109};
inline constexpr TSIID kTextTargetNewsProtocol{0xE108};

// Requests. The changed-by value of kRequestTargetAttributesMessage is an
// ITextTargetAttributes** slot the server fills when it is empty; that of
// apply and re-send is the observer to answer (null: broadcast the answer).
inline constexpr MessageID kRequestTargetAttributesMessage{0xE1E6};
inline constexpr MessageID kApplyTargetMessage{0xE1E2};
inline constexpr MessageID kResendTargetMessage{0xE1E3};
// What the boss tells about its attributes, under any other protocol.
inline constexpr MessageID kTextAttributesChangedMessage{0xE1DD};
inline constexpr MessageID kRecreateTargetMessage{0xE1E7};
// News.
inline constexpr MessageID kTargetAvailableMessage{0xE1E1};
inline constexpr MessageID kTargetAboutToApplyMessage{0xE1E0};
