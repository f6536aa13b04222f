#pragma once

// The state of one day of the seven-day sign-in.
enum SigninType {
    SigninTypeSigned = 0,
    SigninTypeToday = 1,
    SigninTypeMissed = 2,
    SigninTypeToCome = 3,
};
