#include "KelvaneQuick/HomeFixture.h"
