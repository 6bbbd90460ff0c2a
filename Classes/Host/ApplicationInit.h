#pragma once
// The application-init hook: the engine's host glue calls it once at start-up, before the
// frame loop runs, with the host's JNI environment and a Java object. It creates the game's
// application object, which registers itself with the engine; the engine then launches it.
#if RG_HAVE_JNI_HEADERS
#include <jni.h>
#else
struct JNIEnv;
struct _jobject;
using jobject = _jobject*;
#endif

extern "C" void applicationInitJni(JNIEnv* env, jobject thiz);
