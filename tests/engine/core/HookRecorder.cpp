/*
 * Makes the test components known to a type registry, so that scene files can name their types and
 * fields and events can call Linker's operations. State that serves only the tests, such as
 * Linker's call counter and the journals, is not registered.
 */
#include "tests/engine/core/HookRecorder.h"

#include "engine/reflect/Registration.h"

namespace testsupport {

void RegisterCoreTestTypes(engine::TypeRegistry& registry) {
    // The journal pointer is no field here, so a recorder built from a file records nothing until
    // a test attaches one.
    registry.Component<HookRecorder>("HookRecorder").Field("label", &HookRecorder::label);
    registry.Component<Linker>("Linker")
        .Field("target", &Linker::target)
        .Field("peer", &Linker::peer)
        .Field("targets", &Linker::targets)
        .Field("number", &Linker::number)
        .Field("amount", &Linker::amount)
        .Field("note", &Linker::note)
        .Field("onPoke", &Linker::onPoke)
        .Operation("Poke", &Linker::Poke)
        .Operation("Receive", &Linker::Receive)
        .Operation("ReceiveAmount", &Linker::ReceiveAmount)
        .Operation("Twice", &Linker::Twice)
        .Operation("TakePeer", &Linker::TakePeer)
        .Operation("TakeTarget", &Linker::TakeTarget)
        .Operation("SetNote", &Linker::SetNote);
    registry.Component<SavedCounter>("SavedCounter")
        .Field("count", &SavedCounter::count)
        .Field("key", &SavedCounter::key);
}

} // namespace testsupport
