#include "KelvaneQuick/HomeReturningFixture.h"
