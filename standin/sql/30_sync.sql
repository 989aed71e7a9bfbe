-- Resume-to-catalogue relations as the synchronisation service exchanges
-- them: an id of their own and a modification time. Rows of catalog_resume
-- (written by other services) get a relation row when the relations are
-- next listed; relations stored by a client are mirrored into catalog_resume.
CREATE TABLE talent_pool_relation (
    id                  TEXT PRIMARY KEY,
    catalog_id          TEXT NOT NULL,
    resume_id           TEXT NOT NULL,
    owner_id            TEXT NOT NULL,
    tp_id               TEXT,
    ir_id               TEXT,
    create_time         TEXT,
    last_modify_by      TEXT,
    last_modify_by_name TEXT,
    last_modify_time    TEXT,
    del_flag            TEXT NOT NULL DEFAULT '0',
    UNIQUE (catalog_id, resume_id)
);
-- A resume's relation is looked up once per resume a client fetches.
CREATE INDEX idx_relation_owner_resume ON talent_pool_relation (owner_id, resume_id);
-- An owner's relations are listed in the order of their ids, from here
-- without a sort.
CREATE INDEX idx_relation_owner_id ON talent_pool_relation (owner_id, id);

INSERT INTO talent_pool_relation (id, catalog_id, resume_id, owner_id, tp_id, create_time, last_modify_by,
                                  last_modify_time, del_flag)
SELECT 'q' || substr(resume_id, 2), catalog_id, resume_id, owner_id, owner_id, create_time, owner_id,
       create_time, del_flag
  FROM catalog_resume;
