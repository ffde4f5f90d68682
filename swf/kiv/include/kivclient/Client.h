// Every part of the binding client, for the headers that name one build of it.
#pragma once

#include "kivclient/Binding.h"
#include "kivclient/ClientLifecycle.h"
#include "kivclient/ContainerRef.h"
#include "kivclient/CoreInterfaces.h"
#include "kivclient/CoreTables.h"
#include "kivclient/KIVError.h"
#include "kivclient/KIVStringAtom.h"
#include "kivclient/LazyTerminate.h"
#include "kivclient/Policies.h"
#include "kivclient/SharedBuffer.h"
#include "kivclient/SharedBufferRef.h"
#include "kivclient/StaticProcTable.h"
#include "kivclient/VTabList.h"
