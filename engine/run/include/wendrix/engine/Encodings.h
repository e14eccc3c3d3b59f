#pragma once
// Page encodings as the engine knows them: their labels, and text converted from one, for a
// front end that shows a page's bytes or checks an encoding it is given.

#include "wendrix/encoding/ForcedEncoding.h"
#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/encoding/TextConversion.h"
