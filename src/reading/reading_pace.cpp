#include "reading/reading_pace.h"
