#include "KelvaneQuick/HomeFirstRunFixture.h"
