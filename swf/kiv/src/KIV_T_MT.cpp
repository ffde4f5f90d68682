// Every class template of the multi-threaded client, instantiated once here so
// the library itself proves the whole client compiles for this policy.
#include "kivclient/KIV_T_MT.h"

namespace kivclient {

template class BasicKIVError<MultiThreaded>;
template class KIVStringAtom<MultiThreaded>;
template class KIVContainerRef<MultiThreaded>;
template class KIVVTabListGeneric<MultiThreaded>;
template class LazyTerminate<MultiThreaded>;
template class DelVTabListGeneric<MultiThreaded>;
template class KIVRegister<MultiThreaded>;
template class StaticProcTable<MultiThreaded, KIVStringRows>;
template class StaticProcTable<MultiThreaded, KIVMemoryRows>;
template class StaticProcTable<MultiThreaded, KIVErrorRows>;
template class StaticProcTable<MultiThreaded, KIVContainerRows>;
template class StaticProcTable<MultiThreaded, KIVSharedBuffRows>;
template int StartKIVClient<MultiThreaded>(KIVAcquireProc);
template void StopKIVClient<MultiThreaded>();

}  // namespace kivclient
