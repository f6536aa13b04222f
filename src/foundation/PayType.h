#pragma once

// The code of a billable product: handed to the Java side's billing and back
// to the screen that asked for the purchase. The shop defines the codes.
using PayType = int;
