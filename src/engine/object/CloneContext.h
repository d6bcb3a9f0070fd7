#pragma once

#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class ObjectTable;
class RefBase;

// Active in a world's table while Instantiate copies a tree: every Ref into that world copied
// meanwhile registers itself, and once all objects exist, references that pointed into the
// original tree are moved to the copies.
class CloneContext {
  public:
    explicit CloneContext(ObjectTable& table);
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(const Object* original, Object* copy) { m_map[original] = copy; }
    void Track(RefBase* ref) { m_refs.push_back(ref); }
    void Patch();

  private:
    std::unordered_map<const Object*, Object*> m_map;
    std::vector<RefBase*> m_refs;
    ObjectTable& m_table;
    CloneContext* m_previous;
};

}  // namespace engine
