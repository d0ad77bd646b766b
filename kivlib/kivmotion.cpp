#include "kivlib/kivmotion.h"

kivMotion::~kivMotion() = default;

void kivMotion::Init(kivActor* actor) { m_poActor = actor; }

void kivMotion::Doit() {}
