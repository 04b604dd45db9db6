#pragma once
// Stand-ins for the third-party SDKs the game talks to: analytics (events appended to a
// local JSON-lines file), a social-network SDK (initialise with a completion callback) and
// an install-attribution host. They never touch the network. Analytics and SocialSdk are
// engine modules the app adds; game code uses their static calls.
#include "engine/sdk/analytics.h"
#include "engine/sdk/attribution_sdk.h"
#include "engine/sdk/social_sdk.h"
