#pragma once

#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class RefBase;

// Active while Instantiate copies a tree: every Ref copied meanwhile registers itself, and once all
// objects exist, references that pointed into the original tree are moved to the copies.
class CloneContext {
  public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Active();
    void Map(const Object* original, Object* copy) { m_map[original] = copy; }
    void Track(RefBase* ref) { m_refs.push_back(ref); }
    void Patch();

  private:
    std::unordered_map<const Object*, Object*> m_map;
    std::vector<RefBase*> m_refs;
    CloneContext* m_previous;
};

}  // namespace engine
