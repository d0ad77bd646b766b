#include "kivlib/kivcycle.h"

kivCycle::~kivCycle() = default;

void kivCycle::Init(kivProp* prop, bool) { m_poProp = prop; }

void kivCycle::Doit() {}
