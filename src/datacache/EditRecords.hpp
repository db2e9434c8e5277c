#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "datacache/Edits.hpp"

namespace DataCache {

/// The undo records of the edits, and what records and edits share; a friend of instances and
/// structures.
struct EditRecords {
  using Refs = Run<ToInstDa*>;

  /// The references at [first, end), as far as there are any.
  static Refs Slice(const Refs& refs, uint64_t first, uint64_t end);

  // Counting references at their targets. Adding is all or nothing: when memory runs out, the
  // counts added so far are taken back.
  static void AddIncoming(ToInstDa& referrer, uint32_t attribute,
                          std::span<ToInstDa* const> targets);
  static void RemoveIncoming(ToInstDa& referrer, uint32_t attribute,
                             std::span<ToInstDa* const> targets) noexcept;

  /// An attribute's column before a change.
  class Column : public UndoRecord {
   public:
    Column(ToInstDa& instance, uint32_t index, ColumnImage image)
        : instance_(instance), index_(index), image_(std::move(image)) {}
    cErrCodeDa Undo() override;

   private:
    ToInstDa& instance_;
    uint32_t index_;
    ColumnImage image_;
  };

  /// References dropped from a relation.
  class ErasedRefs : public UndoRecord {
   public:
    ErasedRefs(ToInstDa& instance, uint32_t index, std::vector<uint64_t> positions, Refs refs)
        : instance_(instance),
          index_(index),
          positions_(std::move(positions)),
          refs_(std::move(refs)) {}
    cErrCodeDa Undo() override;

   private:
    ToInstDa& instance_;
    uint32_t index_;
    std::vector<uint64_t> positions_;
    Refs refs_;
  };

  /// An instance attribute's value before a change; found by its exact name.
  class InstanceAttributeValue : public UndoRecord {
   public:
    InstanceAttributeValue(ToInstDa& instance, const String& name, ColumnImage image)
        : instance_(instance), name_(name), image_(std::move(image)) {}
    cErrCodeDa Undo() override;

   private:
    ToInstDa& instance_;
    String name_;
    ColumnImage image_;
  };

  class InstanceAttributeCreated : public UndoRecord {
   public:
    InstanceAttributeCreated(ToInstDa& instance, const String& name)
        : instance_(instance), name_(name) {}
    cErrCodeDa Undo() override;

   private:
    ToInstDa& instance_;
    String name_;
  };

  class InstanceAttributeDeleted : public UndoRecord {
   public:
    InstanceAttributeDeleted(ToInstDa& instance, std::size_t position)
        : instance_(instance), position_(position) {}
    cErrCodeDa Undo() override;
    std::unique_ptr<InstanceAttribute> item;

   private:
    ToInstDa& instance_;
    std::size_t position_;
  };

  class Created : public UndoRecord {
   public:
    explicit Created(ToInstDa& instance) : instance_(instance) {}
    cErrCodeDa Undo() override;

   private:
    ToInstDa& instance_;
  };

  class Buried : public UndoRecord {
   public:
    explicit Buried(ToInstDa& instance) : instance_(instance) {}
    ~Buried() override {
      // No step can bring the instance back any more.
      if (instance_.IsDeleted()) Edits::FreeValues(instance_);
    }
    cErrCodeDa Undo() override;

   private:
    ToInstDa& instance_;
  };

  static void MarkColumn(ToInstDa& instance, uint32_t index);
  static void MarkInstanceAttribute(ToInstDa& instance, const String& name);
  static int64_t FindExact(ToInstDa& instance, const String& name);
  /// Puts an image back into a prepared column, keeping the targets' counts of references.
  static void RestoreColumn(ToInstDa& instance, const IAttributeDa& attribute, ValueColumn& column,
                            ColumnImage&& image);
  /// Drops references to deleted instances that a rollback brought back into [first, end).
  static void DropDeadTargets(ToInstDa& instance, const IAttributeDa& attribute,
                              ValueColumn& column, uint64_t first, uint64_t end);
};

}  // namespace DataCache
