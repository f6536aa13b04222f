/*
 * Runs registered C++ functions in answer to calls that name a static Java method by class, method
 * and signature. Registration files a function in one of three maps, by its kind and under that
 * kind's fixed signature. A call searches only the map of its own kind, with the signature the
 * caller passes, and returns false when nothing matches. The maps are shared by the whole process
 * and have no lock, so registering must not overlap with calls from another thread.
 */
#include "engine/JavaBridge.h"

namespace engine {

// Built on first use, so even a static initialiser in another source can register a method.
JavaBridge::Methods& JavaBridge::methods()
{
    static Methods registered;
    return registered;
}

JavaVM* JavaBridge::getJavaVM()
{
    static JavaVM desktop{"desktop stand-in"};
    return &desktop;
}

void JavaBridge::registerVoidMethod(const std::string& className, const std::string& methodName, VoidMethod method)
{
    // A second registration under the same key replaces the first.
    methods().voidMethods[MethodKey(className, methodName, kVoidSignature)] = std::move(method);
}

void JavaBridge::registerIntMethod(const std::string& className, const std::string& methodName, IntMethod method)
{
    methods().intMethods[MethodKey(className, methodName, kIntSignature)] = std::move(method);
}

void JavaBridge::registerStringMethod(const std::string& className, const std::string& methodName, StringMethod method)
{
    methods().stringMethods[MethodKey(className, methodName, kStringSignature)] = std::move(method);
}

void JavaBridge::unregisterMethod(const std::string& className, const std::string& methodName,
                                  const std::string& signature)
{
    const MethodKey key(className, methodName, signature);
    // The key does not tell which kind it belongs to, so each map is tried; erasing a missing key
    // does nothing.
    methods().voidMethods.erase(key);
    methods().intMethods.erase(key);
    methods().stringMethods.erase(key);
}

void JavaBridge::unregisterAll()
{
    methods() = Methods();
}

bool JavaBridge::hasStaticMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature)
{
    const MethodKey key(className, methodName, signature);
    return methods().voidMethods.count(key) || methods().intMethods.count(key) ||
           methods().stringMethods.count(key);
}

bool JavaBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature)
{
    const auto found = methods().voidMethods.find(MethodKey(className, methodName, signature));
    if (found == methods().voidMethods.end()) {
        return false;
    }
    // A copy: the method may replace itself while it runs.
    const VoidMethod method = found->second;
    method();
    return true;
}

// The int argument selects the map, so a method registered as void is not found here, whatever
// signature is passed.
bool JavaBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, int argument)
{
    const auto found = methods().intMethods.find(MethodKey(className, methodName, signature));
    if (found == methods().intMethods.end()) {
        return false;
    }
    const IntMethod method = found->second;
    method(argument);
    return true;
}

// The result is written only when a method is found; on false it keeps what the caller had in it.
bool JavaBridge::callStaticStringMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature, std::string& result)
{
    const auto found = methods().stringMethods.find(MethodKey(className, methodName, signature));
    if (found == methods().stringMethods.end()) {
        return false;
    }
    const StringMethod method = found->second;
    result = method();
    return true;
}

}  // namespace engine
